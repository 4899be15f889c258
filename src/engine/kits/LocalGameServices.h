#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/kits/GameServices.h"
#include "engine/kits/GameServicesFiles.h"

namespace engine {

class KitScript;

// Game services kept in files (see GameServicesFiles) instead of a vendor's servers: two instances on
// one folder act as two devices of one account. Every answer comes on a later frame and can be
// scripted: sign-in with any status, an error, or no answer at all; leaderboard, score and report
// requests that succeed, fail, miss the friends-list consent or never answer.
class LocalGameServices final : public GameServices {
public:
    enum class SignInAnswer { Authenticated, Authenticating, NotAvailable, Unauthenticated, Error, Hang };
    enum class QueryAnswer { Ok, Fail, Consent, Hang };

    // State in <user data>/games.
    LocalGameServices();
    explicit LocalGameServices(std::filesystem::path folder);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    bool IsAvailable() const override { return _available; }
    std::optional<Player> LocalPlayer() const override { return _player; }
    void Authenticate() override;
    void LoadLeaderboards(std::function<void(const LeaderboardsAnswer&)> onAnswer) override;
    void LoadPlayerCenteredScores(std::string leaderboardId, ScoreQuery query,
                                  std::function<void(const ScoresAnswer&)> onAnswer) override;
    void ReportScore(std::string leaderboardId, std::int64_t score,
                     std::function<void(const ReportAnswer&)> onAnswer) override;

    // Entries "gameServices" (available | unavailable), "signIn" (authenticated | authenticating |
    // notAvailable | unauthenticated | error | hang), "leaderboards", "scores" and "report" (ok | fail |
    // consent | hang; consent fails friends-only score queries) and "player" (the id to sign in as).
    void ApplyScript(const KitScript& script);
    void SetAvailable(bool available) { _available = available; }
    void SetSignInAnswer(SignInAnswer answer) { _signIn = answer; }
    void SetLeaderboardsAnswer(QueryAnswer answer) { _leaderboards = answer; }
    void SetScoresAnswer(QueryAnswer answer) { _scores = answer; }
    void SetReportAnswer(QueryAnswer answer) { _report = answer; }
    // The player of players.json this device signs in as; by default the first one.
    void SetPlayerId(std::string id) { _playerId = std::move(id); }
    // Records the signed-in player's friends-list consent, as the platform's permission flow does.
    bool SetFriendsConsent(bool granted);
    // Forgets the signed-in player, as signing out on the device does.
    void SignOut() { _player.reset(); }

    GameServicesFiles& Files() { return _files; }

private:
    void AnswerSignIn();
    ScoresAnswer Scores(const std::string& leaderboardId, const ScoreQuery& query) const;
    ReportAnswer Report(const std::string& leaderboardId, std::int64_t score) const;
    std::optional<std::string> Refusal(QueryAnswer answer) const;

    GameServicesFiles _files;
    std::optional<Player> _player;
    std::string _playerId;
    bool _available = true;
    SignInAnswer _signIn = SignInAnswer::Authenticated;
    QueryAnswer _leaderboards = QueryAnswer::Ok;
    QueryAnswer _scores = QueryAnswer::Ok;
    QueryAnswer _report = QueryAnswer::Ok;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
