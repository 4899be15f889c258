// MobileServices: start-up, sign-in, synchronisation and the cloud store's events.
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/kits/CloudKeyValueStore.h"
#include "engine/kits/GameServices.h"
#include "mobile/AnswerDeadline.h"
#include "mobile/CloudMerge.h"
#include "mobile/MobileServices.h"
#include "mobile/MobileServicesState.h"
#include "session/Saver.h"

using engine::Log;
using engine::Preferences;

namespace {

MobileServicesState& State() { return MobileServicesState::Get(); }

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Ids and aliases identify a person and would end up in bug reports: only whether one is there is logged.
const char* Presence(const std::string& value) { return value.empty() ? "<none>" : "<set>"; }

}  // namespace

engine::Task<> MobileServices::StartUp() {
    const MobileKits& kits = Kits();
    // The handlers are attached before RunStartupCase can begin a sign-in or a synchronization, so
    // an answer to either cannot slip past them.
    if (GameServicesAvailable())
        _authStatus = kits.gameServices->AuthStatusChanged.Subscribe(&OnAuthStatusChange);
    if (CloudServicesAvailable()) {
        _userChanged = kits.cloud->UserChanged.Subscribe(&OnUserChange);
        _savedDataChanged = kits.cloud->SavedDataChanged.Subscribe(&OnSavedDataChange);
        _synchronizeCompleted = kits.cloud->SynchronizeCompleted.Subscribe(&OnSynchronizeComplete);
        co_await engine::NextFrame();
        co_await engine::MainThread();
        const std::string storedId = Preferences::GetString(AUTH_PLAYER_ID_KEY, "");
        Log::Info(std::string("[MobileServices] Remembered player id: ") + Presence(storedId));
        RunStartupCase(storedId);
    } else {
        Log::Info("[MobileServices] CloudServicesAvailable: FALSE");
        // Without a cloud store both results are reported as successes, so whoever waits for
        // start-up can go on. This branch makes no sign-in attempt and leaves the stored player id
        // alone.
        RaiseSynchronization(true);
        RaiseAuthentication(true);
    }
    // Fetched again because the routine may have been suspended for a frame, during which UseKits
    // could have replaced the kits. The ads start without waiting for a sign-in begun above, whose
    // answer may come much later.
    const MobileKits& current = Kits();
    const MobileKitSettings settings = current.settings.value_or(MobileKitSettings{});
    State().ads.Start(current.ads, settings.adsAppKey, settings.interstitialAdUnitId);
}

// Picks one of four outcomes in a fixed order: a remembered player, an available cloud user, a
// signed-in player, or nobody. The cloud kit must be present, because it is used without a null
// test; StartUp calls this only from its cloud branch.
void MobileServices::RunStartupCase(const std::string& storedPlayerId) {
    MobileServicesState& state = State();
    const MobileKits& kits = Kits();
    const std::optional<engine::GameServices::Player> player =
        kits.gameServices ? kits.gameServices->LocalPlayer() : std::nullopt;
    const bool signedIn = GameServicesAuthenticated();
    const std::optional<engine::CloudKeyValueStore::User> user = kits.cloud->ActiveUser();

    // Only the presence of the id counts here: it shows that an earlier sign-in succeeded, so a
    // new one is worth trying. The id is not compared with the player who then signs in.
    if (!storedPlayerId.empty()) {
        // TryAuthenticate sets this time only when the game services are available. Setting it
        // here makes the start-up count as an attempt even when that call fails at once.
        state.attemptTime = Now();
        TryAuthenticate([](bool success) {
            if (!success) {
                // When the game services are unavailable, TryAuthenticate calls back without
                // raising anything, so the event must come from here. After a refused or timed-out
                // sign-in it has already been raised, and handlers hear false twice.
                RaiseAuthentication(false);
                RaiseSynchronization(false);
                return;
            }
            Log::Info("[MobileServices] Signed in again at start-up");
            TrySynchronize([](bool synchronized) {
                Log::Info(std::string("[MobileServices] Start-up synchronization: ") +
                          TrueFalse(synchronized));
                // A success reaches SynchronizationComplete through the store's own event.
                if (!synchronized) RaiseSynchronization(false);
            });
        });
        return;
    }
    if (user && !user->userId.empty() &&
        user->accountStatus == engine::CloudKeyValueStore::AccountStatus::Available) {
        Log::Info(std::string("[MobileServices] 01: local player ") + (player ? "exists" : "missing") +
                  ", signed in " + TrueFalse(signedIn) + ", cloud user " + Presence(user->userId));
        // The cloud is there; a sign-in is only reported when a player really is signed in, and no
        // attempt was made, so the start-up has nothing to apologise for.
        if (signedIn) state.attemptTime = Now();
        // With an available cloud user but a signed-out player, this gives synchronization true
        // and authentication false, and the attempt time is left untouched.
        RaiseSynchronization(true);
        RaiseAuthentication(signedIn);
        return;
    }
    // Being signed in implies that a player record exists, which is why player is dereferenced
    // below without a test.
    if (signedIn) {
        Log::Info(std::string("[MobileServices] 02: cloud user ") + (user ? "exists" : "missing") +
                  ", local player id " + Presence(player->id));
        state.attemptTime = Now();
        RaiseSynchronization(true);
        RaiseAuthentication(true);
        return;
    }
    Log::Info(std::string("[MobileServices] 03: local player ") +
              (player ? "exists (signed out)" : "missing") + ", cloud user " +
              (user ? Presence(user->userId) : "<none>") + ", signed in " + TrueFalse(signedIn));
    RaiseSynchronization(false);
    RaiseAuthentication(false);
}

void MobileServices::RaiseSynchronization(bool success) {
    MobileServicesState& state = State();
    // Only the first result is kept: after false and then true the stored value remains false,
    // though both are raised. It is stored before the event, so a handler can already read it.
    if (!state.startupSynchronization) state.startupSynchronization = success;
    SynchronizationComplete.Raise(success);
}

void MobileServices::RaiseAuthentication(bool success) {
    MobileServicesState& state = State();
    if (!state.startupAuthentication) state.startupAuthentication = success;
    AuthenticationComplete.Raise(success);
}

void MobileServices::TrySynchronize(std::function<void(bool)> onFinished) {
    if (!CloudServicesAvailable()) {
        if (onFinished) onFinished(false);
        return;
    }
    // The clock starts before the request, so it exists even if the store answers inside the
    // Synchronize call. On a timeout only onFinished is told; SynchronizationComplete is not
    // raised from here.
    auto deadline = AnswerDeadline::Start(State().timers, ANSWER_TIMEOUT_SECONDS, [onFinished] {
        Log::Error("[MobileServices] The cloud store gave no synchronization answer in time");
        if (onFinished) onFinished(false);
    });
    Kits().cloud->Synchronize([deadline, onFinished](const engine::CloudKeyValueStore::Status& status) {
        // Settle decides between the answer and the timeout: an answer arriving after the 60
        // seconds finds the deadline used up, and onFinished is not called a second time.
        if (deadline->Settle() && onFinished) onFinished(status.ok);
    });
}

void MobileServices::TryAuthenticate(std::function<void(bool)> onFinished) {
    if (!GameServicesAvailable()) {
        if (onFinished) onFinished(false);
        return;
    }
    MobileServicesState& state = State();
    if (onFinished) state.pendingSignIns.push_back(std::move(onFinished));
    // With attempts at 0 s and 40 s, the first clock is settled at 40 s and both callbacks then
    // wait for an answer until 100 s.
    state.attemptTime = Now();
    // Only the newest attempt's clock counts; the callbacks of earlier ones wait on it too.
    if (state.signInDeadline) state.signInDeadline->Settle();
    state.signInDeadline = AnswerDeadline::Start(state.timers, ANSWER_TIMEOUT_SECONDS, [] {
        Log::Error("[MobileServices] The game services gave no sign-in answer in time");
        RaiseAuthentication(false);
        FinishSignIn(false);
    });
    // Called last, so that the callback queue and the deadline are ready should the answer come
    // during this very call.
    Kits().gameServices->Authenticate();
}

void MobileServices::FinishSignIn(bool success) {
    MobileServicesState& state = State();
    // Stops the clock before any callback runs. A callback that signs in again starts a fresh
    // deadline, which settling afterwards would cancel.
    if (state.signInDeadline) state.signInDeadline->Settle();
    std::vector<std::function<void(bool)>> callbacks;
    // The queue is emptied first because a callback may call TryAuthenticate, which appends to it.
    // Such a new entry waits for the next answer instead of disturbing this loop.
    callbacks.swap(state.pendingSignIns);
    for (const auto& callback : callbacks) callback(success);
}

void MobileServices::OnAuthStatusChange(engine::GameServices::AuthStatus status,
                                        const std::optional<std::string>& error) {
    using Status = engine::GameServices::AuthStatus;
    // An error outranks the status, which is then not looked at. Clearing the stored id means the
    // next start-up will not try to sign in by itself.
    if (error) {
        Log::Error("[MobileServices] Auth error: " + *error);
        Preferences::SetString(AUTH_PLAYER_ID_KEY, "");
        RaiseAuthentication(false);
        FinishSignIn(false);
        Preferences::Save();
        return;
    }
    Log::Info("[MobileServices] Auth status: " + std::string(engine::GameServices::Name(status)));
    switch (status) {
        case Status::NotAvailable:
            Preferences::SetString(AUTH_PLAYER_ID_KEY, "");
            RaiseAuthentication(false);
            break;
        case Status::Authenticating:
            // Not a final answer: the callbacks stay queued and the deadline keeps running.
            return;
        case Status::Authenticated:
            Log::Info("[MobileServices] Local player authenticated");
            Preferences::SetString(AUTH_PLAYER_ID_KEY, PlayerId());
            RaiseAuthentication(true);
            break;
        default:
            // Any other final status is a failed sign-in too: whoever waits on the event must hear it.
            RaiseAuthentication(false);
            break;
    }
    // The event has been raised by now, so its handlers run before the callbacks of
    // TryAuthenticate.
    FinishSignIn(status == Status::Authenticated);
    Preferences::Save();
}

void MobileServices::OnSynchronizeComplete(const engine::CloudKeyValueStore::Status& status) {
    Log::Info(std::string("[MobileServices] Synchronization success: ") + TrueFalse(status.ok));
    if (!status.error.empty()) Log::Info("[MobileServices] Synchronization error: " + status.error);
    // Synchronizations of any origin that the store reports arrive here. That is why a successful
    // TrySynchronize need not raise the event itself.
    RaiseSynchronization(status.ok);
}

void MobileServices::OnUserChange(const std::optional<engine::CloudKeyValueStore::User>& user,
                                  const std::string& error) {
    if (user) {
        Log::Info(std::string("[MobileServices] UserId: ") + Presence(user->userId) +
                  " | Alias: " + Presence(PlayerAlias()) +
                  " | Status: " + std::string(engine::CloudKeyValueStore::Name(user->accountStatus)));
        // Raised only when a user is present; losing the user is merely logged. An error can
        // accompany either case and is logged separately below.
        UserChanged.Raise();
    } else {
        Log::Info("[MobileServices] No user available in result.");
    }
    if (!error.empty()) Log::Info("[MobileServices] Error on user change: " + error);
}

void MobileServices::OnSavedDataChange(const engine::CloudKeyValueStore::DataChange& change) {
    engine::CloudKeyValueStore* cloud = Kits().cloud.get();
    if (!cloud) return;
    const std::vector<std::string> replaced =
        CloudMerge::Run(*cloud, change, {Saver::LOCAL_PLAYER, PlayerAlias()});
    // Raised after the merge has finished, so handlers that load their records again read the
    // merged values.
    if (!replaced.empty()) CloudValuesReplaced.Raise(replaced);
}
