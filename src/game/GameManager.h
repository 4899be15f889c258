#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/BuildController.h"
#include "model/Game.h"
#include "model/Map.h"
#include "model/SimpleState.h"
#include "model/catalogue/Mission.h"
#include "ui/ResourceTextEffect.h"

class BarterPanelUI;
class CalendarUI;
class ChecklistUI;
class EntitiesDatabase;
class HudUI;
class LeavingColonistsUI;
class MapUI;
class MenuToGamePayload;
class MissionOverUI;
class NewColonistsUI;
class ObjectivesUI;
class ResourceEffectManagerUI;
class ScorePanelUI;
class SessionRecords;
class SessionState;
class TerraformBarterPanelUI;
struct Barter;

// The one controller of the game scene: builds the running game from the state the menu handed over,
// drives each turn through a small machine that takes at most one step per frame (goal checks,
// terraforming offers, calendar, arrivals, barter day, terraforming choice, checklist, waiting for the
// end of the turn), keeps the top bar's figures, saves the game whenever the figures change, ends
// turns with the food, water, worker and housing checks and decides the mission's outcome once.
class GameManager : public engine::Component {
public:
    enum class State {
        Start = 0,
        CheckSettlers = 1,
        HandleSettlers = 2,
        CheckTerraforming = 3,
        HandleTerraforming = 4,
        CheckBarter = 5,
        HandleChecklist = 6,
        Wait = 7,
    };
    enum class MenuAction { Exit = 0, Restart = 1 };
    // An entry of the in-game menu: what it does and the key of its explanation (may be empty).
    struct MenuOption {
        MenuAction action = MenuAction::Exit;
        std::string description;
    };
    // How the mission ended; None while it is played.
    enum class Outcome { None, Complete, Failed };

    // References set when the scene is built.
    engine::Ref<HudUI> hud;
    engine::Ref<NewColonistsUI> panelNewColonists;
    engine::Ref<LeavingColonistsUI> leavingColonistsUI;
    engine::Ref<BarterPanelUI> barterPanelUI;
    engine::Ref<TerraformBarterPanelUI> terraformBarterPanelUI;
    engine::Ref<MapUI> mapUI;
    engine::Ref<CalendarUI> panelCalendarUI;
    engine::Ref<ObjectivesUI> panelObjectivesUI;
    engine::Ref<ChecklistUI> panelChecklistUI;
    engine::Ref<ScorePanelUI> panelScoreUI;
    engine::Ref<BuildController> buildController;
    engine::Ref<MissionOverUI> missionCompleteUI;
    engine::Ref<MissionOverUI> campaignMissionCompleteUI;
    engine::Ref<MissionOverUI> missionFailedUI;
    engine::Ref<MissionOverUI> sandboxFinishedUI;
    engine::Ref<MissionOverUI> survivorFinishedUI;
    engine::Ref<ResourceEffectManagerUI> resourceEffectManagerUI;
    engine::Ref<engine::GameObject> moonDecalRenderer;
    MenuToGamePayload* menuToGamePayload = nullptr;
    SessionRecords* records = nullptr;
    EntitiesDatabase* entitiesDatabase = nullptr;
    std::vector<Map::Building> orderedForDisableWorkers{Map::Building::Factory, Map::Building::TerraformLab,
                                                        Map::Building::Farm,    Map::Building::Pump,
                                                        Map::Building::Solar,   Map::Building::House};
    std::vector<Map::Building> orderedForDisableEnergy{Map::Building::Factory, Map::Building::TerraformLab,
                                                       Map::Building::Pump,    Map::Building::Farm,
                                                       Map::Building::House,   Map::Building::Solar};
    std::vector<MenuOption> menuOptions{{MenuAction::Exit, "$Game_Menu_Exit_Description"},
                                        {MenuAction::Restart, "$Game_Menu_Restart_Description"}};

    // Raised, with the reason, when the handed-over game cannot be set up; the scene then plays nothing.
    static engine::Event<const std::string&>& SetUpFailed();

    Game* GetGame() const { return _game.get(); }
    SessionState* Session() const { return _session; }
    State GetState() const { return _state; }
    Outcome GetOutcome() const { return _outcome; }
    bool Ready() const { return _game != nullptr; }
    // The mission has ended and is not played on (a failure, or a completion the player did not go on from).
    bool Over() const {
        return _outcome == Outcome::Failed || (_outcome == Outcome::Complete && !_playingOn);
    }
    // The mission this scene plays (kept when a failure resets the state).
    const Mission* PlayedMission() const { return _mission; }

    // Figures of the top bar; saves with "update stats" when asked.
    void UpdateStats(bool save, bool animate);
    void UpdateStats() { UpdateStats(true, true); }
    void UpdateScore();
    static std::string GetResourceCurrentAndUpdateString(int current, int update);
    // Whether the stocks cover the whole price (the amounts of one resource added up).
    static bool CanAfford(const Game& game, const std::vector<Game::Amount>& price);
    void CheckChecklist();
    void CheckGoals();
    void UpdateEnabled(int row, int col);
    void OnConstructionFinished(Map::Building building, int row, int col);
    void TakeColonists(int amount);
    bool ConfirmBarter(const Barter& confirmedBarter);
    void ApplyTerraforming(Game::TerraformingType terraformingType,
                           const std::optional<BuildController::TerraformBarterCoord>& terraformBarter);
    void ConfirmTerraformSkip();

    void EndTurn();
    void ConfirmEndTurn(Game::Amount confirmedAmount);
    void MissionFailed(const std::string& reason);
    void CompareLocalAndBestLeaderboardScoreForSandboxGameMode(const std::string& leaderboardId);
    void CompareLocalAndBestLeaderboardScoreForSurvivalGameMode(const std::string& leaderboardId);
    void TryCloudSync_Sandbox();
    void TryCloudSync_Survivor();
    void Exit();
    void Restart();
    void NextCampaignMission();
    void ContinueSandbox();
    void SelectMenuOption(int index);
    void MenuOptionConfirmed();

    // Game.Save into the state, then the state's save; never waited for. The saves asked for during a
    // frame are written once, at its end, with the state as it stands then (a later save of the key
    // would overtake the earlier ones anyway). Nothing is saved once the mission has failed: its save
    // is gone and must stay gone.
    void SaveGame(const std::string& reason);
    // Writes the save asked for in this frame now, if any.
    void FlushSave();

    // The game-in-progress record of the running game as it stands now (saved nowhere), or none.
    std::optional<SimpleState> CurrentRecord() const;

    // The turn step a frame takes; the engine calls it through Update.
    void Step();

protected:
    void Awake() override;
    void Start() override;
    void Update() override { Step(); }
    void LateUpdate() override { FlushSave(); }
    void OnDestroy() override;

private:
    bool SetUp();
    void Subscribe();
    void LoadShapes();
    // The regular shapes of the mission (its override list when the state names a tag).
    void LoadDefaultShapes();
    void StartTurnStep();
    void CheckSettlersStep();
    void CheckBarterStep();
    void CheckTerraformingStep();
    void FillCalendar();
    void ApplyEndTurnBlock();
    void ShowTerraformingWarnings(bool shown);
    void SetEndTurnInteractable(bool interactable);
    void PopulateBuildButtonsFromMission();
    void PlaceMoonDecal();
    void StartMusic();
    // The three passes that switch buildings off for negative energy and then negative workers.
    void CompensateAll();
    void StockLabel(ResourceTextEffect& effect, Game::Resource resource, bool animate);
    MissionOverUI* ShowCompletePanel();
    void FillResult(MissionOverUI& panel, bool sandbox);
    void ComparePersonalBest(MissionOverUI& panel, const std::string& leaderboardId);
    void SignInRule(MissionOverUI& panel, bool sandbox);
    // The link-to-cloud offer of a result panel; the leaderboards are compared once linked.
    void TryCloudSync(MissionOverUI* panel, engine::Subscription& leaderboards, bool sandbox);
    void WireViews();
    int Colonists() const;

    SessionState* _session = nullptr;
    std::unique_ptr<Game> _game;
    const Mission* _mission = nullptr;
    State _state = State::Start;
    std::vector<Mission::OptionalObjective> _finishedOptionals;
    std::unique_ptr<ResourceTextEffect> _waterTextEffect;
    std::unique_ptr<ResourceTextEffect> _foodTextEffect;
    std::unique_ptr<ResourceTextEffect> _mineralsTextEffect;
    int compensationTries = 0;
    int _menuAction = -1;
    Outcome _outcome = Outcome::None;
    bool _inGoalCheck = false;
    bool _saveRequested = false;
    std::string _saveReason;
    // A finished sandbox game the player chose to go on with.
    bool _playingOn = false;
    // The forced shape list a checklist line loaded; null while the regular shapes are loaded.
    std::optional<std::vector<TextDocument>> _forcedShapes;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _enableWatch;
    engine::Subscription _sandboxLeaderboards;
    engine::Subscription _survivorLeaderboards;
};
