#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/kits/CloudKeyValueStore.h"
#include "engine/kits/GameServices.h"
#include "engine/scene/Component.h"
#include "mobile/MobileKits.h"

class SaveContext;

// The one front of the game to the mobile platform kits: sign-in and the local player, cloud store
// synchronisation and the merge of changed values, leaderboards, personal bests and score reports,
// and the ad kit's start-up. One long-lived component ("Mobile Services", made after the first scene
// and kept across scenes) whose state is all static, so every other part calls it as a static facade.
//
// Everything is main-thread only; kit answers arrive on later frames. Results are events; the first
// start-up results are also kept (StartupSynchronizationResult, StartupAuthenticationResult) for
// whoever subscribes after they were raised.
class MobileServices : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE_NAME = "Mobile Services";
    // Preference (text): the id of the player who last signed in; "" after a failed sign-in.
    static constexpr std::string_view AUTH_PLAYER_ID_KEY = "MOBILE_AUTH_PLAYER_ID";
    // AuthenticationAttemptTime until the first attempt.
    static constexpr float AUTHENTICATION_NEVER_ATTEMPTED = std::numeric_limits<float>::lowest();
    // How long a sign-in or a synchronisation may stay unanswered before it counts as failed.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 60.0f;

    static constexpr int L_ENTRIES_TO_LOAD = 16;
    static constexpr std::string_view L_SANDBOX_SMALL_PRESET = "sandbox-small-preset";
    static constexpr std::string_view L_SANDBOX_MEDIUM_PRESET = "sandbox-medium-preset";
    static constexpr std::string_view L_SANDBOX_BIG_PRESET = "sandbox-big-preset";
    static constexpr std::string_view L_SURVIVOR_DEFAULT_PRESET = "survivor-default-preset";

    enum class LeaderboardPage : std::int32_t { Central = 0, PreviousPage = 1, NextPage = 2 };
    using LeaderboardTimeScope = engine::GameServices::TimeScope;
    using LeaderboardPlayerScope = engine::GameServices::PlayerScope;

    // One row of a leaderboard page.
    struct LeaderboardScore {
        std::string playerId;
        std::string playerAlias;
        std::int64_t scoreValue = 0;
        std::int64_t scoreRank = 0;
        // "[playerId={0}, playerAlias={1}, scoreValue={2}, scoreRank={3}]"
        std::string ToString() const;
        bool operator==(const LeaderboardScore&) const = default;
    };
    using Scores = std::vector<LeaderboardScore>;

    // (found, best) of GetPersonalScoreInLeaderboard.
    struct PersonalScore {
        bool found = false;
        std::int64_t best = 0;
    };

    enum class AdStatus : std::int32_t { NotLoaded = 0, Loading = 1, FailedToLoad = 2, Loaded = 3 };

    // ---- Creation ----
    // Registers the "Mobile Services" template and the after-first-scene hook that runs Initialize.
    static void RegisterTemplate();
    // Makes the services object from its template and keeps it across scene loads (once).
    static void Initialize();
    // The kits the next Initialize uses; by default MobileKits::Local().
    static void UseKits(MobileKits kits);
    static const MobileKits& Kits();

    // ---- Start-up, sign-in and synchronisation ----
    // true = success. Raised at least once each during start-up (a failed sign-in or synchronisation
    // may raise the same false result twice), and for every later synchronisation and sign-in.
    static engine::Event<bool> SynchronizationComplete;
    static engine::Event<bool> AuthenticationComplete;
    // The cloud store reported a changed user and a user is present.
    static engine::Event<> UserChanged;
    // After a merge: the values of these keys on this device may have changed (every changed key but
    // those where this device's own value won). Whoever holds one of those records in memory must load
    // it again, or its next save writes over the winner.
    static engine::Event<const std::vector<std::string>&> CloudValuesReplaced;

    // The first result of each kind raised since start-up; none until it has been raised.
    static std::optional<bool> StartupSynchronizationResult();
    static std::optional<bool> StartupAuthenticationResult();

    // Seconds of real time since start-up of the last sign-in attempt; AUTHENTICATION_NEVER_ATTEMPTED
    // until the first.
    static float AuthenticationAttemptTime();

    // Computed from the kits on every read.
    static bool CloudServicesAvailable();
    static bool GameServicesAvailable();
    static bool GameServicesAuthenticated();
    // The local player's alias (the owner of every save key) and platform id; "" without a player.
    static std::string PlayerAlias();
    static std::string PlayerId();

    // Synchronises the cloud store; onFinished gets the answer's success (false at once, on the
    // calling path, when the cloud store is unavailable). Never left unanswered: a synchronisation
    // that gets no answer within ANSWER_TIMEOUT_SECONDS counts as failed.
    static void TrySynchronize(std::function<void(bool)> onFinished = {});
    // Signs the local player in; the outcome comes through AuthenticationComplete and onFinished
    // (false at once when game services are unavailable). Every caller's onFinished is called once.
    static void TryAuthenticate(std::function<void(bool)> onFinished = {});

    // ---- Leaderboards ----
    static engine::Event<> LeaderboardsLoadComplete;
    // One answer of a page request: (leaderboard id, success, page, rows or none).
    static engine::Event<const std::string&, bool, LeaderboardPage, const std::optional<Scores>&>
        LeaderboardLoaded;

    // Loads the list of leaderboards and each board's personal best; LeaderboardsLoadComplete follows
    // when every board of a non-empty list has answered.
    static void LoadLeaderboards();
    // One page of L_ENTRIES_TO_LOAD scores centred on the player, answered once through
    // LeaderboardLoaded. Only Central pages are served.
    static void LoadSpecificLeaderboard(const std::string& leaderboardId, LeaderboardPage page,
                                        LeaderboardPlayerScope playerScope, LeaderboardTimeScope timeScope);
    // The player's best on the board from the last load; found is false when it is not known.
    static PersonalScore GetPersonalScoreInLeaderboard(const std::string& leaderboardId);
    static void SubmitLeaderboardScore(const std::string& leaderboardId, std::int64_t score);
    // Board ids of the last successful list load (none before), and the bests known for them.
    static std::optional<std::vector<std::string>> LeaderboardIds();
    static const std::map<std::string, std::int64_t>& PersonalBests();

    // ---- Friends permission and ads ----
    // The last answer of the friends-permission bridge; true at start.
    static bool FriendsPermissionGranted();
    static void OnFriendPermissionResult(bool granted);
    static AdStatus AdsStatus();
    // The ad kit has started.
    static bool AdsAvailable();
    static std::string AdsAppKey();
    static std::string InterstitialAdUnitId();
    // Creates and loads the interstitial (run when the ad kit reports a successful start).
    static void EnableAds();

    // Tests: forgets all static state, every event's handlers and the kits.
    static void Reset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> StartUp();
    static void RunStartupCase(const std::string& storedPlayerId);
    static void RaiseSynchronization(bool success);
    static void RaiseAuthentication(bool success);
    // Answers every pending sign-in callback once.
    static void FinishSignIn(bool success);

    // Handlers attached to the kits.
    static void OnAuthStatusChange(engine::GameServices::AuthStatus status,
                                   const std::optional<std::string>& error);
    static void OnSynchronizeComplete(const engine::CloudKeyValueStore::Status& status);
    static void OnUserChange(const std::optional<engine::CloudKeyValueStore::User>& user,
                             const std::string& error);
    static void OnSavedDataChange(const engine::CloudKeyValueStore::DataChange& change);

    engine::Subscription _authStatus;
    engine::Subscription _userChanged;
    engine::Subscription _savedDataChanged;
    engine::Subscription _synchronizeCompleted;
    std::shared_ptr<SaveContext> _saveContext;
    engine::Subscription _saveContextInstall;
    bool _startedUp = false;
};
