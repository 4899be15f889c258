/*
 * Keeps the state of the mobile services in one replaceable object and answers static calls from
 * it. Initialize settles the kits and makes the component from its template, Awake installs the
 * save context, and the first OnEnable begins the start-up routine. Availability and player
 * questions go to the kits on each call, while leaderboard and ad work is handed to helpers held
 * in the state. RegisterTemplate has to come before Initialize, which makes the object by the
 * template's name.
 */
#include "mobile/MobileServices.h"

#include "engine/core/Log.h"
#include "engine/kits/AdMediation.h"
#include "engine/kits/GameServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "mobile/FriendPermissionManager.h"
#include "mobile/InGameCloudSyncProposition.h"
#include "mobile/MobileSaveContext.h"
#include "mobile/MobileServicesState.h"

using engine::Log;

engine::Event<bool> MobileServices::SynchronizationComplete;
engine::Event<bool> MobileServices::AuthenticationComplete;
engine::Event<> MobileServices::UserChanged;
engine::Event<const std::vector<std::string>&> MobileServices::CloudValuesReplaced;
engine::Event<> MobileServices::LeaderboardsLoadComplete;
engine::Event<const std::string&, bool, MobileServices::LeaderboardPage,
              const std::optional<MobileServices::Scores>&>
    MobileServices::LeaderboardLoaded;

namespace {

std::unique_ptr<MobileServicesState>& StateSlot() {
    // Made on first use, so it does not depend on the order in which static objects of different
    // source files are set up.
    static std::unique_ptr<MobileServicesState> state = std::make_unique<MobileServicesState>();
    return state;
}

MobileServicesState& State() { return MobileServicesState::Get(); }

}  // namespace

MobileServicesState& MobileServicesState::Get() { return *StateSlot(); }

void MobileServicesState::Reset() {
    // The slot is empty while the old state is destroyed, so no destructor that runs here may call
    // Get, which dereferences the slot.
    StateSlot().reset();  // the old book and loader go before the new ones are made
    StateSlot() = std::make_unique<MobileServicesState>();
}

std::string MobileServices::LeaderboardScore::ToString() const {
    return "[playerId=" + playerId + ", playerAlias=" + playerAlias +
           ", scoreValue=" + std::to_string(scoreValue) + ", scoreRank=" + std::to_string(scoreRank) + "]";
}

// ---- Creation ----

void MobileServices::RegisterTemplate() {
    engine::ObjectTemplates::Register(std::string(TEMPLATE_NAME), [](engine::GameObject& object) {
        object.AddComponent<MobileServices>();
    });
    engine::StartupHooks::AfterFirstScene(&MobileServices::Initialize);
}

void MobileServices::Initialize() {
    MobileServicesState& state = State();
    // Awake sets instance and OnDestroy clears it, so a second call is refused only while a
    // services object exists.
    if (state.instance) {
        Log::Warning("[MobileServices] Already running; not made again");
        return;
    }
    // Kits handed in through UseKits win; the local ones are made only when none were given. This
    // has to precede the instantiation, because the component's start-up reads the kits.
    if (!state.kits) state.kits = MobileKits::Local();
    engine::GameObject& service = engine::Instantiate(std::string(TEMPLATE_NAME));
    engine::SceneManager::DontDestroyOnLoad(service);
}

void MobileServices::UseKits(MobileKits kits) { State().kits = std::move(kits); }

const MobileKits& MobileServices::Kits() {
    // Stands in before any kits are chosen: its pointers are null and its settings absent, so the
    // availability checks give false and the text getters give an empty string.
    static const MobileKits none;
    const MobileServicesState& state = State();
    return state.kits ? *state.kits : none;
}

void MobileServices::Reset() {
    InGameCloudSyncProposition::Reset();
    FriendPermissionManager::Reset();
    MobileServicesState::Reset();
    // The events are statics outside the state object, so replacing the state leaves their
    // handlers attached. An event added to the class needs its own Clear here.
    SynchronizationComplete.Clear();
    AuthenticationComplete.Clear();
    UserChanged.Clear();
    CloudValuesReplaced.Clear();
    LeaderboardsLoadComplete.Clear();
    LeaderboardLoaded.Clear();
}

void MobileServices::Awake() {
    State().instance = this;
    // Saving from here on uses the real cloud flags, alias and synchronisation.
    _saveContext = std::make_shared<MobileSaveContext>();
    // The returned subscription is kept as a member and released in OnDestroy, which ties the
    // installation to the life of this component.
    _saveContextInstall = SaveContext::Install(_saveContext);
}

void MobileServices::OnEnable() {
    // Start-up runs once per component, however often it is enabled.
    if (_startedUp) return;
    _startedUp = true;
    StartRoutine([this] { return StartUp(); });
}

void MobileServices::OnDisable() {
    _userChanged.Reset();
    _savedDataChanged.Reset();
    _synchronizeCompleted.Reset();
    _authStatus.Reset();
    State().ads.DestroyAd();
}

void MobileServices::OnDestroy() {
    // Only the registered object clears the slot, so destroying another one leaves the running
    // instance in place.
    if (State().instance == this) State().instance = nullptr;
    _saveContextInstall.Reset();
}

// ---- Flags ----

std::optional<bool> MobileServices::StartupSynchronizationResult() { return State().startupSynchronization; }

std::optional<bool> MobileServices::StartupAuthenticationResult() { return State().startupAuthentication; }

float MobileServices::AuthenticationAttemptTime() { return State().attemptTime; }

bool MobileServices::CloudServicesAvailable() {
    const MobileKits& kits = Kits();
    // The order matters: the settings and the pointer are tested before they are used, so a
    // missing kit gives false.
    return kits.settings && kits.settings->cloudEnabled && kits.cloud && kits.cloud->IsAvailable();
}

bool MobileServices::GameServicesAvailable() {
    const MobileKits& kits = Kits();
    return kits.settings && kits.settings->gameServicesEnabled && kits.gameServices &&
           kits.gameServices->IsAvailable();
}

bool MobileServices::GameServicesAuthenticated() {
    const MobileKits& kits = Kits();
    if (!kits.gameServices) return false;
    const std::optional<engine::GameServices::Player> player = kits.gameServices->LocalPlayer();
    // A player record alone is not enough, since it can exist while signed out.
    return player && player->authenticated;
}

std::string MobileServices::PlayerAlias() {
    const MobileKits& kits = Kits();
    if (!kits.gameServices) return {};
    const std::optional<engine::GameServices::Player> player = kits.gameServices->LocalPlayer();
    // The alias is returned for a signed-out player too. Code that needs a signed-in owner has to
    // ask GameServicesAuthenticated as well.
    return player ? player->alias : std::string();
}

std::string MobileServices::PlayerId() {
    const MobileKits& kits = Kits();
    if (!kits.gameServices) return {};
    const std::optional<engine::GameServices::Player> player = kits.gameServices->LocalPlayer();
    return player ? player->id : std::string();
}

// ---- Leaderboards ----

namespace {

constexpr const char* NOT_AUTHORIZED =
    "[MobileServices] Player is not yet authorized! Can't load Leaderboards.";

}  // namespace

void MobileServices::LoadLeaderboards() {
    if (!GameServicesAuthenticated()) {
        Log::Error(NOT_AUTHORIZED);
        return;
    }
    State().leaderboards.Load(*Kits().gameServices);
}

void MobileServices::LoadSpecificLeaderboard(const std::string& leaderboardId, LeaderboardPage page,
                                             LeaderboardPlayerScope playerScope,
                                             LeaderboardTimeScope timeScope) {
    if (!GameServicesAuthenticated()) {
        Log::Error(NOT_AUTHORIZED);
        // A refused request is still answered, so a caller waiting for its page hears the failure.
        // It is raised before this call returns, so handlers must be attached beforehand.
        LeaderboardLoaded.Raise(leaderboardId, false, page, std::nullopt);
        return;
    }
    State().leaderboards.LoadPage(*Kits().gameServices, leaderboardId, page, playerScope, timeScope);
}

MobileServices::PersonalScore MobileServices::GetPersonalScoreInLeaderboard(
    const std::string& leaderboardId) {
    if (!GameServicesAuthenticated()) {
        Log::Error(NOT_AUTHORIZED);
        // The 0 is only a filler; found tells a missing score from a real best of 0.
        return {false, 0};
    }
    return State().leaderboards.PersonalBest(leaderboardId);
}

void MobileServices::SubmitLeaderboardScore(const std::string& leaderboardId, std::int64_t score) {
    // Only the presence of the kit is tested here, not the sign-in, unlike the loading calls
    // above.
    if (!Kits().gameServices) {
        Log::Error("[MobileServices] Leaderboard [" + leaderboardId + "] is not found!");
        return;
    }
    State().leaderboards.Submit(*Kits().gameServices, leaderboardId, score);
}

std::optional<std::vector<std::string>> MobileServices::LeaderboardIds() {
    return State().leaderboards.Ids();
}

const std::map<std::string, std::int64_t>& MobileServices::PersonalBests() {
    return State().leaderboards.Bests();
}

// ---- Friends permission and ads ----

bool MobileServices::FriendsPermissionGranted() { return State().friendsPermissionGranted; }

void MobileServices::OnFriendPermissionResult(bool granted) {
    Log::Error(std::string("[MobileServices] FriendPermissionManagerOnOnPermissionResult [") +
               (granted ? "True" : "False") + "]");
    // Stored before the event is raised, so handlers that read FriendsPermissionGranted get the
    // new answer.
    State().friendsPermissionGranted = granted;
    // The page event doubles as the signal that the permission was answered. Its id is empty and
    // it carries no rows, so handlers must not take it for the answer of a particular board.
    LeaderboardLoaded.Raise("", false, LeaderboardPage::Central, std::nullopt);
}

MobileServices::AdStatus MobileServices::AdsStatus() { return State().ads.Status(); }

bool MobileServices::AdsAvailable() { return State().ads.Available(); }

std::string MobileServices::AdsAppKey() {
    const MobileKits& kits = Kits();
    return kits.settings ? kits.settings->adsAppKey : std::string();
}

std::string MobileServices::InterstitialAdUnitId() {
    const MobileKits& kits = Kits();
    return kits.settings ? kits.settings->interstitialAdUnitId : std::string();
}

void MobileServices::EnableAds() { State().ads.EnableAds(); }
