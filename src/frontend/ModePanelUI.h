#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "session/GameStart.h"
#include "session/ModePresets.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Label;
class Toggle;
}  // namespace ui
}  // namespace engine

class LeaderboardListAdapter;
class LoadingSpinnerUI;
class MenuManager;
class ModeState;
class SessionState;
struct Mission;
struct MissionSet;

// What the sandbox and the survivor panel share: continue or start a game of the mode, the seed of a new
// map, and the mode's leaderboard with its friends-only switch, spinner and information button, shown
// when the player is signed in. The preset tables are ModePresets'.
class ModePanelUI : public engine::Component {
public:
    engine::Ref<MenuManager> menuManager;
    const Mission* mission = nullptr;            // the catalogue's mode mission
    const MissionSet* marsMissionSet = nullptr;  // the tiles of new maps
    SessionState* state = nullptr;               // the mode's game in progress
    ModeState* settings = nullptr;               // the mode's settings
    engine::Ref<engine::GameObject> bothButtonsPanel;
    engine::Ref<engine::GameObject> singleButtonPanel;
    engine::Ref<engine::GameObject> notSignedInPanel;
    engine::Ref<engine::GameObject> leaderboardPanel;
    engine::Ref<engine::GameObject> leaderboardsInfo;
    engine::Ref<LoadingSpinnerUI> loadingSpinnerUI;
    engine::Ref<LeaderboardListAdapter> leaderboardListAdapter;
    engine::Ref<engine::ui::Toggle> friendsOnlyToggle;
    // What is shown and hidden with the switch (its row with the caption); the switch itself by default.
    engine::Ref<engine::GameObject> friendsOnlyRow;
    engine::Ref<engine::ui::Label> leaderboardNameText;
    // Wired by the panel: continue, new game (both rows have one) and the leaderboard information.
    engine::Ref<engine::ui::Button> continueButton;
    std::vector<engine::Ref<engine::ui::Button>> newGameButtons;
    engine::Ref<engine::ui::Button> infoButton;

    void OnContinuePressed();
    // Draws the new map's seed and asks the menu to start the mode, asking first when a game is saved.
    void OnGeneratePressed();
    // The choice a confirmed new game takes into the mode's settings.
    GameStart::ModeChoice OnLevelStartConfirmed() const;
    void OnLeaderboardInfoPressed();
    void ToggleFriendsOnly(bool isOn);
    void LeaderboardListAdapterOnStartedFetching();
    void LeaderboardListAdapterOnEndedFetching();

    std::int32_t SelectedMapPreset() const { return _selectedMapPreset; }
    std::int32_t PendingSeed() const { return _pendingSeed; }
    // The seed the next new game takes (tests; 0 keeps the stored seed).
    void SetPendingSeed(std::int32_t seed) { _pendingSeed = seed; }
    // The mode's game in progress holds a mission.
    bool HasSavedGame() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The mode's own parts.
    virtual std::string_view PresetKey() const = 0;
    virtual std::string_view FriendsOnlyKey() const = 0;
    virtual std::string InfoTextKey() const = 0;
    virtual ModePresets::Preset PresetFor(std::int32_t preset) const = 0;
    virtual void ContinueGame() = 0;
    // Steps 2 to 6 of the set-up: the preset, the buttons, the texts.
    virtual void SetUpMode() = 0;

    // Step 7: the leaderboard area, for the selected preset.
    void SetUpLeaderboard();
    // Shows continue and new game, or new game alone.
    void ShowButtons(bool both);
    void ShowFriendsOnly(bool shown);
    std::int32_t _selectedMapPreset = ModePresets::UNKNOWN;

private:
    engine::Task<> SetUp();

    std::int32_t _pendingSeed = 0;
    engine::Subscription _startedFetching;
    engine::Subscription _endedFetching;
    engine::Subscription _friendsOnlyChanged;
    std::vector<engine::Subscription> _buttons;
};
