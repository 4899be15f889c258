#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ObjectPool.h"
#include "session/GameStart.h"
#include "session/MenuEntry.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

class LevelButton;
class MissionCategoryUI;
class SaveConflictUI;
class SandboxUI;
class SessionRecords;
class SessionState;
class SurvivorUI;
struct Mission;
struct MissionSet;

// The menu scene "Start": loads the saved records, lists the campaign's mission sets and the missions of
// the chosen set, starts, continues and restarts campaign missions and sandbox and survivor games,
// hands the chosen game to the game scene and loads it. It also runs the save-conflict check, the
// version label, the cloud-link offer or the signed-in player's alias, and plays the menu music.
//
// Every task it starts is its own routine and ends with the scene. A new game loads the game scene
// only once its "level start" save has landed: the game scene reloads the game from the store, and
// after a failed save it would have found the old game there.
class MenuManager : public engine::Component, public MenuEntry {
public:
    static constexpr const char* MENU_SCENE = GameStart::MENU_SCENE;
    static constexpr const char* GAME_SCENE = GameStart::GAME_SCENE;
    static constexpr int POOL_CAPACITY = 4;
    static constexpr int POOL_MAX_SIZE = 22;
    // Seconds after the menu starts before the two player records are compared.
    static constexpr float SAVE_CHECK_DELAY = 1.5f;

    // Scene references. The records default to the shared ones.
    SessionRecords* records = nullptr;
    engine::Ref<SaveConflictUI> saveConflictUI;
    engine::Ref<SandboxUI> sandboxUI;
    engine::Ref<SurvivorUI> survivorUI;
    engine::Ref<engine::ui::Button> missionsButton;
    // Object templates of one mission button and of one mission-set tab, and where they are shown.
    std::string levelButtonTemplate;
    engine::Ref<engine::ui::RectTransform> levelsRoot;
    std::string categoryTemplate;
    engine::Ref<engine::ui::RectTransform> categoriesRoot;
    engine::Ref<engine::GameObject> missionsButtonHolder;
    engine::Ref<engine::GameObject> confirmMissionStart;
    engine::Ref<engine::ui::Label> confirmSituationText;
    engine::Ref<engine::ui::Label> versionText;
    engine::Ref<engine::GameObject> linkToCloud;
    engine::Ref<engine::ui::Label> loggedInAliasText;
    float aliasTextSize = 26;
    std::string loadingOverlayTemplate;
    engine::Ref<engine::ui::RectTransform> loadingParent;

    // ---- Starting games ----
    void StartWithLevel(const Mission& mission, bool requireConfirmation) override;
    void RestartWithLevel(const Mission& mission) override;
    // The confirmation panel's confirm control: starts the mission waiting for it.
    void LevelStartConfirmed();
    void ContinueCampaign();
    void ContinueSandbox();
    void ContinueSurvivor();
    // Every goal condition of the mission is met in its mode's saved game (true without goals).
    bool MissionGoalsComplete(const Mission& mission) const;
    // The confirmation text of the last start that asked ("" when none asked).
    const std::string& ConfirmationText() const { return _confirmationText; }
    const Mission* PendingMission() const { return _pendingMission; }
    // A start is waiting for its save before the game scene loads.
    bool IsStartingGame() const { return _starting.IsRunning(); }

    // ---- Missions panel ----
    void ChangeToCategory(const MissionSet& missionSet, bool force);
    // The missions panel was opened: selects the set of the saved campaign mission.
    void MissionsOpenedByUser();
    const MissionSet* CurrentMissionSet() const { return _currentMissionSet; }
    const std::vector<engine::Ref<LevelButton>>& Missions() const { return _missions; }
    const std::vector<engine::Ref<MissionCategoryUI>>& Categories() const { return _missionCategory; }
    const engine::ui::ObjectPool<LevelButton>* Pool() const { return _missionsPool.get(); }

    // ---- Cloud and save conflict ----
    void TryCloudSync();
    void OnLocalSaveFileChosen();
    void OnCloudSaveFileChosen();
    // The save-conflict check or its resolution is running.
    bool IsCheckingSaves() const { return _saveCheck.IsRunning(); }

    // The localised label of a sandbox preset ("Small", "Medium", "Large").
    static std::string PresetName(int preset);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SessionRecords& Records() const;
    SessionState& StateOf(const Mission& mission) const;
    void LoadRecords();
    void OnLanguageChanged();
    void ShowAlias(const std::string& alias);
    void Clear();
    void MakePool();
    void ListCategories();
    void FirstFrameChoice();
    void Confirm(const std::string& situation);
    void ShowStartFailure();
    engine::Task<> WaitSaveAndStartGame(SessionState* state);
    engine::Task<> SwitchToCategoryFromSaveGameFile();
    engine::Task<> WaitAndSetGameVersion();
    engine::Task<> WaitAndCheckForSaveEquality();
    engine::Task<> ResolveSaveConflict(bool overrideUsingLocalSave);

    std::vector<engine::Ref<MissionCategoryUI>> _missionCategory;
    std::vector<engine::Ref<LevelButton>> _missions;
    std::unique_ptr<engine::ui::ObjectPool<LevelButton>> _missionsPool;
    engine::Ref<engine::GameObject> _poolRoot;
    const MissionSet* _currentMissionSet = nullptr;
    const Mission* _pendingMission = nullptr;
    std::string _confirmationText;
    engine::Subscription _languageChanged;
    engine::RoutineHandle _starting;
    engine::RoutineHandle _saveCheck;
};
