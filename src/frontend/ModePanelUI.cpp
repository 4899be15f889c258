/*
 * Runs what the sandbox and survivor panels have in common. Each time the panel is enabled, a
 * routine waits one frame, lets the derived class set up its preset and buttons, and then fills
 * the leaderboard area for that preset. Disabling stops listening to fetches and forgets the
 * preset, while the button subscriptions last from Awake to destruction. A new game goes out to
 * MenuManager and comes back through OnLevelStartConfirmed, which hands over the seed drawn at the
 * button press.
 */
#include "frontend/ModePanelUI.h"

#include <limits>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/random/UnseededRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "frontend/LeaderboardListAdapter.h"
#include "frontend/LoadingSpinnerUI.h"
#include "frontend/MenuManager.h"
#include "mobile/MobileServices.h"
#include "model/SessionState.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"

using engine::Log;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void ModePanelUI::Awake() {
    if (engine::ui::Button* button = continueButton.Get()) {
        _buttons.push_back(button->onClick.Subscribe([this] { OnContinuePressed(); }));
    }
    for (const engine::Ref<engine::ui::Button>& newGame : newGameButtons) {
        if (engine::ui::Button* button = newGame.Get()) {
            _buttons.push_back(button->onClick.Subscribe([this] { OnGeneratePressed(); }));
        }
    }
    if (engine::ui::Button* button = infoButton.Get()) {
        _buttons.push_back(button->onClick.Subscribe([this] { OnLeaderboardInfoPressed(); }));
    }
}

void ModePanelUI::OnEnable() {
    StartRoutine([this] { return SetUp(); });
}

engine::Task<> ModePanelUI::SetUp() {
    co_await engine::NextFrame();
    // The mode goes first because it settles _selectedMapPreset, from which SetUpLeaderboard looks
    // up the board.
    SetUpMode();
    SetUpLeaderboard();
}

void ModePanelUI::OnDisable() {
    _startedFetching.Reset();
    _endedFetching.Reset();
    // A fetch cut short by closing the panel must not leave the spinner turning or the switch locked.
    LeaderboardListAdapterOnEndedFetching();
    _selectedMapPreset = ModePresets::UNKNOWN;
}

void ModePanelUI::OnDestroy() {
    _buttons.clear();
    _friendsOnlyChanged.Reset();
}

bool ModePanelUI::HasSavedGame() const { return state && state->mission; }

void ModePanelUI::ShowButtons(bool both) {
    SetActive(bothButtonsPanel, both);
    SetActive(singleButtonPanel, !both);
}

void ModePanelUI::SetUpLeaderboard() {
    const ModePresets::Preset preset = PresetFor(_selectedMapPreset);
    const bool signedIn = MobileServices::CloudServicesAvailable() &&
                          MobileServices::GameServicesAuthenticated() &&
                          !MobileServices::PlayerAlias().empty();
    LeaderboardListAdapter* list = leaderboardListAdapter.Get();
    if (signedIn && list && !preset.leaderboardId.empty()) {
        // Listening begins before the calls below that may fetch, so the spinner and the switch
        // lock follow a fetch from its start.
        _startedFetching =
            list->StartedFetching.Subscribe([this] { LeaderboardListAdapterOnStartedFetching(); });
        _endedFetching = list->EndedFetching.Subscribe([this] { LeaderboardListAdapterOnEndedFetching(); });
        const bool friendsOnly = engine::Preferences::GetBool(FriendsOnlyKey(), false);
        // Both differences are read before the list gets its new target; compared afterwards, the
        // board would look unchanged.
        const bool boardChanged = list->LeaderboardId() != preset.leaderboardId;
        const bool scopeChanged = list->FriendsOnly() != friendsOnly;
        list->SetTargetLeaderboardId(preset.leaderboardId, false);
        // The stored scope goes to the list too, not only to the switch (which would show friends while
        // the list fetched everyone), and another board than the list shows is fetched afresh, so that
        // the old board's rows do not stay. Either starts over once.
        if (scopeChanged) {
            // Example: friends-only is stored as true, the list still shows everyone and the board
            // is new. Only this branch runs, as the new board was already set above, so one
            // restart covers both changes.
            list->FriendsOnlyToggled(friendsOnly);
        } else if (boardChanged) {
            list->SetTargetLeaderboardId(preset.leaderboardId, true);
        }
        if (engine::ui::Toggle* toggle = friendsOnlyToggle.Get()) {
            // Set without notifying, because a subscription from an earlier opening may still be
            // active and would send the stored value through ToggleFriendsOnly again.
            toggle->SetIsOnWithoutNotify(friendsOnly);
            _friendsOnlyChanged =
                toggle->onValueChanged.Subscribe([this](bool isOn) { ToggleFriendsOnly(isOn); });
        }
        SetActive(notSignedInPanel, false);
        SetActive(leaderboardPanel, true);
        ShowFriendsOnly(true);
        SetActive(leaderboardsInfo, true);
        return;
    }
    Log::Info("Not logged in.");
    // This point is also reached by a signed-in player when the preset has no leaderboard or the
    // panel has no list. The sign-in hint therefore has its own test, and with a known alias
    // neither panel is shown.
    SetActive(notSignedInPanel,
              MobileServices::GameServicesAvailable() && MobileServices::PlayerAlias().empty());
    SetActive(leaderboardPanel, false);
    ShowFriendsOnly(false);
    SetActive(leaderboardsInfo, false);
}

void ModePanelUI::ShowFriendsOnly(bool shown) {
    if (engine::GameObject* row = friendsOnlyRow.Get()) {
        row->SetActive(shown);
    } else if (friendsOnlyToggle) {
        friendsOnlyToggle->gameObject().SetActive(shown);
    }
}

void ModePanelUI::LeaderboardListAdapterOnStartedFetching() {
    if (LoadingSpinnerUI* spinner = loadingSpinnerUI.Get()) {
        spinner->gameObject().SetActive(true);
        spinner->StartSpinning();
    }
    // The switch is locked while a fetch runs, so the player cannot change the scope under it; the
    // ended handler unlocks it.
    if (engine::ui::Toggle* toggle = friendsOnlyToggle.Get()) toggle->interactable = false;
}

void ModePanelUI::LeaderboardListAdapterOnEndedFetching() {
    if (LoadingSpinnerUI* spinner = loadingSpinnerUI.Get()) {
        spinner->StopSpinning();
        spinner->gameObject().SetActive(false);
    }
    if (engine::ui::Toggle* toggle = friendsOnlyToggle.Get()) toggle->interactable = true;
}

void ModePanelUI::ToggleFriendsOnly(bool isOn) {
    Log::Info(std::string("Friends Only toggled to be [") + TrueFalse(isOn) + "]");
    if (LeaderboardListAdapter* list = leaderboardListAdapter.Get()) list->FriendsOnlyToggled(isOn);
    // Written under the key that SetUpLeaderboard reads, so the choice holds the next time the
    // panel opens.
    engine::Preferences::SetString(FriendsOnlyKey(), TrueFalse(isOn));
    engine::Preferences::Save();
}

void ModePanelUI::OnContinuePressed() { ContinueGame(); }

void ModePanelUI::OnGeneratePressed() {
    // The seed must be drawn before the menu is called: with no saved game, StartWithLevel
    // confirms at once and reads it back through OnLevelStartConfirmed within the same call.
    // Negative seeds are possible here.
    _pendingSeed = engine::UnseededRandom::Range(std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max());
    if (MenuManager* menu = menuManager.Get(); menu && mission)
        menu->StartWithLevel(*mission, HasSavedGame());
}

GameStart::ModeChoice ModePanelUI::OnLevelStartConfirmed() const {
    GameStart::ModeChoice choice;
    // The preset is looked up when the start is confirmed, so it is the one selected then, whereas
    // the seed dates from the button press.
    choice.preset = PresetFor(_selectedMapPreset).preset;
    choice.seed = _pendingSeed;
    choice.tileset = marsMissionSet;
    return choice;
}

void ModePanelUI::OnLeaderboardInfoPressed() {
    MessageUI::ShowInfo(LanguagesManager::Localize(InfoTextKey()), engine::ui::TextAlign::Justified, {},
                        false);
}
