#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The platform's game services: signing the local player in, the leaderboards it knows, scores
// around the player and score reports. Main-thread only; every answer arrives on a later frame, on
// the main thread. A failed answer carries an error description (a missing friends-list consent
// shows as "CONSENT_REQUIRED" or "26703" in it).
class GameServices {
public:
    enum class AuthStatus : std::int32_t {
        NotAvailable = 0,
        Authenticating = 1,
        Authenticated = 2,
        // The player declined or the platform gave up without an error.
        Unauthenticated = 3,
    };
    enum class TimeScope : std::int32_t { Today = 0, Week = 1, AllTime = 2 };
    enum class PlayerScope : std::int32_t { Global = 0, FriendsOnly = 1 };

    struct Player {
        std::string id;
        std::string alias;
        bool authenticated = false;
    };

    struct Leaderboard {
        std::string id;
        std::string title;
    };

    struct ScoreQuery {
        int count = 1;
        TimeScope timeScope = TimeScope::AllTime;
        PlayerScope playerScope = PlayerScope::Global;
    };

    struct Score {
        std::string leaderboardId;
        std::string playerId;
        std::string playerAlias;
        std::int64_t value = 0;
        std::int64_t rank = 0;
    };

    struct LeaderboardsAnswer {
        std::optional<std::string> error;
        std::vector<Leaderboard> leaderboards;
    };

    // A page of scores centred on the local player; `scores` is absent when the board has none to give.
    struct ScoresAnswer {
        std::optional<std::string> error;
        std::optional<std::vector<Score>> scores;
        // The local player's own entry, when the player has one on the board.
        std::optional<Score> localPlayerScore;
    };

    struct ReportAnswer {
        bool success = false;
        std::optional<std::string> error;
    };

    virtual ~GameServices() = default;

    // Switched on and usable on this device.
    virtual bool IsAvailable() const = 0;
    // The local player object, once the platform has one (signed in or not).
    virtual std::optional<Player> LocalPlayer() const = 0;

    // Asks the platform to sign the local player in; the outcome comes through AuthStatusChanged
    // (possibly Authenticating first, then the final status).
    virtual void Authenticate() = 0;
    virtual void LoadLeaderboards(std::function<void(const LeaderboardsAnswer&)> onAnswer) = 0;
    virtual void LoadPlayerCenteredScores(std::string leaderboardId, ScoreQuery query,
                                          std::function<void(const ScoresAnswer&)> onAnswer) = 0;
    virtual void ReportScore(std::string leaderboardId, std::int64_t score,
                             std::function<void(const ReportAnswer&)> onAnswer) = 0;

    // A sign-in status, with an error description when the platform reported one.
    Event<AuthStatus, const std::optional<std::string>&> AuthStatusChanged;

    static std::string_view Name(AuthStatus status);
    static std::string_view Name(TimeScope scope);
    static std::string_view Name(PlayerScope scope);
};

}  // namespace engine
