/*
 * Builds the scene's running game from the session the menu handed over, connects it to the views,
 * and keeps the top bar and the saved state in step with it. Awake fills missing references and
 * runs SetUp, which loads the stored state, creates the game and its shapes, and then subscribes
 * to events. Start relies on that game to settle the seed, the statistics and the first goal
 * check. Later the game's events lead to UpdateStats and UpdateScore. SaveGame merely notes a
 * request, which FlushSave writes at the end of the frame or on destruction.
 */
#include "game/GameManager.h"

#include <exception>

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/tween/Tweens.h"
#include "model/Rand.h"
#include "model/ScoreUI.h"
#include "model/SessionState.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "model/catalogue/TerraformBarter.h"
#include "model/conditions/AndCondition.h"
#include "session/MenuToGamePayload.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "ui/BarterPanelUI.h"
#include "ui/ChecklistUI.h"
#include "ui/HudUI.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/MapUI.h"
#include "ui/MissionOverUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/ObjectivesUI.h"
#include "ui/ResourceEffectManagerUI.h"
#include "ui/ScorePanelUI.h"
#include "ui/TerraformBarterPanelUI.h"

namespace {

// The shape documents of an offer: the override list of the first entry with the tag, when it has
// one; else the mission's list.
const std::vector<TextDocument>& ChooseShapes(const std::vector<TextDocument>& missionList,
                                              const std::vector<Mission::TerraformOverride>& overrides,
                                              const std::string& tag) {
    // The result is a reference into one of the two argument lists, so it is valid only while the
    // mission that owns them lives.
    if (tag.empty()) return missionList;
    for (const Mission::TerraformOverride& entry : overrides) {
        if (entry.tag != tag) continue;
        if (!entry.overrideTerraformings.empty()) return entry.overrideTerraformings;
        // The first entry with the tag decides: if its list is empty, a later entry with the same
        // tag is not consulted.
        break;
    }
    return missionList;
}

}  // namespace

// The event is a function-local static, created on the first call and shared by all controllers,
// so a listener can subscribe before a controller exists.
engine::Event<const std::string&>& GameManager::SetUpFailed() {
    static engine::Event<const std::string&> event;
    return event;
}

std::string GameManager::GetResourceCurrentAndUpdateString(int current, int update) {
    return ResourceTextEffect::CurrentAndUpdateString(current, update);
}

// References that are already set win over the shared ones. The records must be settled before the
// database, which is taken from them.
void GameManager::Awake() {
    if (!menuToGamePayload) menuToGamePayload = &MenuToGamePayload::Shared();
    if (!records) records = &SessionRecords::Shared();
    if (!entitiesDatabase) entitiesDatabase = records->entitiesDatabase;
    std::string why;
    // Set-up can fail by returning false or by throwing a std::exception; both ways end in the
    // same handling below.
    try {
        if (SetUp()) return;
        why = "the hand-over names no game that can be played";
    } catch (const std::exception& error) {
        why = error.what();
    }
    engine::Log::Error("[GameManager] The game cannot be set up: " + why);
    // The game is dropped before the event is raised, so listeners already see Ready() as false,
    // and Start later returns at once.
    _game.reset();
    SetUpFailed().Raise(why);
}

bool GameManager::SetUp() {
    _session = menuToGamePayload->session;
    if (!_session || !entitiesDatabase) return false;
    // A failed load is only logged. What decides is whether the session holds both a surface and a
    // resource state afterwards.
    if (!SessionStateStore::Load(*_session)) engine::Log::Info("Failed to load game state from file!");
    if (!_session->surfaceState || !_session->resourceState) return false;
    // Read after the load, and it may be null: the methods below then fall back to the database's
    // own lists.
    _mission = _session->mission;

    // The infos are set on the Game class, not on one game, so this can run before the game is
    // created.
    for (const auto& building : entitiesDatabase->availableBuildings)
        Game::SetBuildingInfo(building->id, building->info);
    // The three counting labels exist only with a top bar, which is why UpdateStats tests each of
    // them. Without an effect manager their delay is 0.
    if (hud) {
        _waterTextEffect = std::make_unique<ResourceTextEffect>(
            hud->textWater,
            resourceEffectManagerUI ? resourceEffectManagerUI->GetResourceDelay(Game::Resource::Water) : 0);
        _foodTextEffect = std::make_unique<ResourceTextEffect>(
            hud->textFood,
            resourceEffectManagerUI ? resourceEffectManagerUI->GetResourceDelay(Game::Resource::Food) : 0);
        _mineralsTextEffect = std::make_unique<ResourceTextEffect>(
            hud->textMinerals,
            resourceEffectManagerUI ? resourceEffectManagerUI->GetResourceDelay(Game::Resource::Mineral) : 0);
    }

    _game = std::make_unique<Game>();
    _game->Generate(*_session);
    _game->settlersTaken = _session->settlersTaken;
    _game->terraformingApplied = _session->terraformingApplied;
    _game->extraTerraformingApplied = _session->extraTerraformingApplied;
    // A turn seed of 0 means that no turn was stored, so the construction count is taken over only
    // together with a seed. Start draws a new seed in the other case.
    if (_session->turnSeed != 0) _game->turnConstructionsCount = _session->turnConstructionsCount;
    if (_session->score) ScoreUI::RestoreScore(*_session->score);
    LoadShapes();
    // Subscribing comes after Generate and the restored values, so events raised while the game is
    // being built do not run the handlers, one of which requests a save.
    Subscribe();

    if (panelObjectivesUI) {
        // The sandbox records and the reference goals are set first so that Setup already finds
        // them. The goals stay owned by the database.
        panelObjectivesUI->sandbox = &records->sandbox;
        if (entitiesDatabase->sandboxModeMission)
            panelObjectivesUI->sandboxGoalsReference = entitiesDatabase->sandboxModeMission->goals.get();
        if (entitiesDatabase->survivorModeMission)
            panelObjectivesUI->survivalGoalsReference = entitiesDatabase->survivorModeMission->goals.get();
        panelObjectivesUI->Setup(_mission, _session->completedObjectives, _session->rewardedObjectives,
                                 _game->GetTurnNumberUI());
    }
    if (panelChecklistUI) panelChecklistUI->Setup(*_game, _mission);
    ShowTerraformingWarnings(false);
    WireViews();
    // The map comes after WireViews, so a save it requests while generating already reaches
    // SaveGame.
    if (mapUI) mapUI->Generate(*_game, *_session, *entitiesDatabase);
    return true;
}

void GameManager::LoadDefaultShapes() {
    const Mission* mission = _mission;
    // Without a mission, or with one that lists no shapes, the whole database list is used and the
    // session's override tag is not looked at.
    if (!mission || mission->availableTerraformings.empty()) {
        _game->LoadTerraformings(entitiesDatabase->availableTerraformings);
    } else {
        _game->LoadTerraformings(ChooseShapes(mission->availableTerraformings, mission->overrideTerraformings,
                                              _session->overrideTerraformingTag));
    }
}

void GameManager::LoadShapes() {
    LoadDefaultShapes();
    const Mission* mission = _mission;
    // Extra shapes have no fallback in the database: a mission without them loads none, even if
    // the session names a tag.
    if (mission && !mission->availableExtraTerraformings.empty()) {
        _game->LoadExtraTerraformings(ChooseShapes(mission->availableExtraTerraformings,
                                                   mission->overrideExtraTerraformings,
                                                   _session->overrideExtraTerraformingTag));
    }
    if (!entitiesDatabase->availableTerraformBarters.empty()) {
        // The game receives plain pointers; the database keeps ownership of the barters.
        std::vector<TerraformBarter*> barters;
        for (const auto& barter : entitiesDatabase->availableTerraformBarters)
            barters.push_back(barter.get());
        _game->LoadTerraformBarters(barters);
    }
}

void GameManager::Subscribe() {
    // The call without arguments saves and animates, so each statistics event also requests a
    // save.
    _subscriptions.push_back(_game->actionStatsUpdate.Subscribe([this] { UpdateStats(); }));
    _subscriptions.push_back(_game->actionScoreUpdate.Subscribe([this] { UpdateScore(); }));
    _subscriptions.push_back(_game->actionConstructionFinished.Subscribe(
        [this](Map::Building building, int row, int col) { OnConstructionFinished(building, row, col); }));
}

// The views' controls reach the controller through their events; the controller owns these
// subscriptions, so they end with it.
void GameManager::WireViews() {
    if (hud) {
        _subscriptions.push_back(hud->endTurnPressed.Subscribe([this] { EndTurn(); }));
        _subscriptions.push_back(hud->skipTerraformPressed.Subscribe([this] { ConfirmTerraformSkip(); }));
        _subscriptions.push_back(
            hud->menuOptionSelected.Subscribe([this](int index) { SelectMenuOption(index); }));
        _subscriptions.push_back(hud->menuOptionConfirmed.Subscribe([this] { MenuOptionConfirmed(); }));
    }
    if (panelNewColonists)
        _subscriptions.push_back(
            panelNewColonists->takeColonists.Subscribe([this](int amount) { TakeColonists(amount); }));
    if (leavingColonistsUI)
        _subscriptions.push_back(
            leavingColonistsUI->confirmed.Subscribe([this](Game::Amount amount) { ConfirmEndTurn(amount); }));
    if (barterPanelUI) {
        barterPanelUI->Setup(*entitiesDatabase, *_game, *_session);
        // A callback instead of an event, because the panel gets the result of ConfirmBarter back.
        // Assigning it replaces a handler set earlier.
        barterPanelUI->confirmBarter = [this](const Barter& barter) { return ConfirmBarter(barter); };
    }
    if (terraformBarterPanelUI) terraformBarterPanelUI->Setup(*entitiesDatabase, *_game, *_session);
    if (mapUI) {
        _subscriptions.push_back(
            mapUI->saveRequested.Subscribe([this](const std::string& reason) { SaveGame(reason); }));
    }
    if (resourceEffectManagerUI && mapUI) resourceEffectManagerUI->Setup(*_game, *mapUI);
    for (MissionOverUI* panel : {missionCompleteUI.Get(), campaignMissionCompleteUI.Get(),
                                 missionFailedUI.Get(), sandboxFinishedUI.Get(), survivorFinishedUI.Get()}) {
        if (!panel) continue;
        _subscriptions.push_back(panel->exitPressed.Subscribe([this] { Exit(); }));
        _subscriptions.push_back(panel->restartPressed.Subscribe([this] { Restart(); }));
        _subscriptions.push_back(panel->nextMissionPressed.Subscribe([this] { NextCampaignMission(); }));
        // The panel pointer is captured by value because the loop variable is gone when the button
        // is pressed; each handler sends its own panel back to idle.
        _subscriptions.push_back(panel->continuePressed.Subscribe([this, panel] {
            ContinueSandbox();
            panel->GoBackToIdle();
        }));
    }
    if (sandboxFinishedUI)
        _subscriptions.push_back(
            sandboxFinishedUI->linkToCloudPressed.Subscribe([this] { TryCloudSync_Sandbox(); }));
    if (survivorFinishedUI)
        _subscriptions.push_back(
            survivorFinishedUI->linkToCloudPressed.Subscribe([this] { TryCloudSync_Survivor(); }));
}

void GameManager::Start() {
    if (!_game) return;
    // A seed that came from the override is left alone. Otherwise a stored turn seed is reused, so
    // a resumed turn continues with the same one, and 0 asks for a new one.
    if (Rand::CurrentSeedFrom() != Game::SEED_OVERRIDE) {
        if (_session->turnSeed != 0) {
            _game->OverrideTurnSeed(_session->turnSeed);
        } else {
            _game->SetNewTurnSeed();
        }
    }
    if (hud && hud->textTurnNumber) hud->textTurnNumber->SetText(std::to_string(_game->GetTurnNumberUI()));
    // The map's features are recomputed in logic-only mode. The full mode must be back before the
    // complete recomputation that follows.
    _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
    _game->GetMap().RecomputeFeaturesCompletely();
    _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    _game->RecomputeStatsCompletely();
    // Energy is compensated before workers, and both before the labels are filled, so the first
    // figures shown already account for buildings switched off here.
    _game->CompensateNegativeEnergyDisablingStructures(orderedForDisableEnergy);
    _game->CompensateNegativeWorkersDisablingStructures(orderedForDisableWorkers);
    PopulateBuildButtonsFromMission();
    // The opening figures are set at once instead of being counted up, and this call requests no
    // save.
    UpdateStats(false, false);
    UpdateScore();
    CheckChecklist();
    CheckGoals();
    PlaceMoonDecal();
    StartMusic();
}

void GameManager::PopulateBuildButtonsFromMission() {
    if (!buildController) return;
    std::vector<const Building*> buildings;
    // A mission's list is passed on as it is, even when empty; only a game without a mission
    // offers all buildings of the database.
    if (_mission) {
        buildings = _mission->availableBuildings;
    } else {
        for (const auto& building : entitiesDatabase->availableBuildings) buildings.push_back(building.get());
    }
    buildController->PopulateBuildButtons(buildings);
}

void GameManager::PlaceMoonDecal() {
    if (!moonDecalRenderer) return;
    const MissionSet* moon = entitiesDatabase->moonMissionSet;
    const MissionSet* set = _mission ? entitiesDatabase->MissionSetFromMissionUID(_mission->uid) : nullptr;
    bool onMoon = false;
    // Place names are compared, not the sets themselves, so a different mission set at the same
    // place counts as well. The override tileset is asked only when no set was found for the
    // mission or there is no moon set.
    if (set && moon) {
        onMoon = set->placeName == moon->placeName;
    } else if (entitiesDatabase->overrideTileset && moon) {
        onMoon = entitiesDatabase->overrideTileset->placeName == moon->placeName;
    }
    if (!onMoon) {
        moonDecalRenderer->SetActive(false);
        return;
    }
    const Map& map = _game->GetMap();
    // Integer division picks the middle tile: 9 rows give index 4 of 0 to 8, while 10 rows give
    // index 5, just past the middle. Only x and z are moved, so the decal keeps its height.
    const glm::vec3 centre = MapUI::OffsetForTile(map.GetRows() / 2, map.GetCols() / 2);
    glm::vec3& position = moonDecalRenderer->transform().position;
    position.x = centre.x;
    position.z = centre.z;
}

void GameManager::StartMusic() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const std::string music = entitiesDatabase->MusicFor(_mission);
    // An empty name means the catalogue has no music for this mission, and the moon music event is
    // played instead.
    if (!music.empty()) {
        audio->PlayMusic(AudioManager::Asset(music));
    } else {
        audio->Play(AudioManager::AudioEvent::MUSIC_Moon);
    }
}

void GameManager::OnDestroy() {
    // A pending save is written first, while the game and the views are still connected, since no
    // later LateUpdate would do it.
    FlushSave();
    _subscriptions.clear();
    _enableWatch.Reset();
    _sandboxLeaderboards.Reset();
    _survivorLeaderboards.Reset();
    // The counting routines hold plain pointers to these effects and to the game, so they are
    // stopped before the members are destroyed.
    for (auto* effect : {_waterTextEffect.get(), _foodTextEffect.get(), _mineralsTextEffect.get()}) {
        if (effect) effect->Stop();
    }
}

void GameManager::StockLabel(ResourceTextEffect& effect, Game::Resource resource, bool animate) {
    const Game::System& system = _game->GetSystem(resource);
    const int value = system.current;
    if (!animate) {
        effect.SetAtOnce(value, system.update);
        return;
    }
    // A rise above the pending figure moves the target and starts a routine only if none runs.
    // With 10 shown and pending, a stock of 15 sets pending to 15 and starts counting. If the
    // stock falls to 11 during the count, the last but one branch just moves pending to 11. If it
    // falls to 9 once the count has ended at 15, the label is set at once.
    if (value > effect.pending) {
        effect.pending = value;
        if (!effect.Running()) {
            ResourceTextEffect* counting = &effect;
            const Game* game = _game.get();
            effect.routine =
                StartRoutine([counting, game, resource] { return counting->AnimateText(*game, resource); });
        }
    } else if (value > effect.current || effect.Running()) {
        effect.pending = value;
    } else {
        effect.SetAtOnce(value, system.update);
    }
}

void GameManager::UpdateStats(bool save, bool animate) {
    if (!_game) return;
    if (_mineralsTextEffect) StockLabel(*_mineralsTextEffect, Game::Resource::Mineral, animate);
    if (_foodTextEffect) StockLabel(*_foodTextEffect, Game::Resource::Food, animate);
    if (_waterTextEffect) StockLabel(*_waterTextEffect, Game::Resource::Water, animate);
    if (hud) {
        const Game::System& energy = _game->GetSystem(Game::Resource::Energy);
        // Zero counts as a shortage and is red too: 3 gives "+3", 0 gives a red "0", and -2 brings
        // its own minus sign.
        if (hud->textEnergy)
            hud->textEnergy->SetText(energy.update <= 0 ? "<color=red>" + std::to_string(energy.update)
                                                        : "+" + std::to_string(energy.update));
        const Game::System& workers = _game->GetSystem(Game::Resource::Workers);
        if (hud->textPeople)
            hud->textPeople->SetText(std::to_string(workers.update) + "/" + std::to_string(workers.current));
        // Shows free places over all places: 12 colonists with a capacity of 20 give "8/20".
        if (hud->textHouses)
            hud->textHouses->SetText(std::to_string(workers.capacity - workers.current) + "/" +
                                     std::to_string(workers.capacity));
    }
    if (save) SaveGame("update stats");
}

void GameManager::UpdateScore() {
    if (hud && hud->textScore) hud->textScore->SetText(std::to_string(ScoreUI::CurrentScore()));
}

void GameManager::SaveGame(const std::string& reason) {
    if (!_game || !_session || _outcome == Outcome::Failed) return;
    // Nothing is written yet. When several saves are requested in one frame, the last reason
    // replaces the earlier ones.
    _saveRequested = true;
    _saveReason = reason;
}

void GameManager::FlushSave() {
    if (!_saveRequested) return;
    // The request is cleared before the checks, so a refused save is not tried again in the next
    // frame. The outcome is tested once more because the mission can fail between the request and
    // the end of the frame.
    _saveRequested = false;
    if (!_game || !_session || _outcome == Outcome::Failed) return;
    const Score* score = nullptr;
    // A score is available only when the current sink is the score panel; for another sink, or
    // none, the cast gives null and Game::Save receives no score.
    if (auto* sink = dynamic_cast<const ScorePanelUI*>(ScoreUI::GetSink())) score = sink->GetScore();
    _game->Save(*_session, panelObjectivesUI.Get(), score);
    (void)SessionStateStore::Save(*_session, _saveReason);
}

std::optional<SimpleState> GameManager::CurrentRecord() const {
    if (!_game || !_session) return std::nullopt;
    // Game::Save writes into the state it is given, so the record is gathered from a local copy.
    // Unlike FlushSave, this does not test the outcome.
    SessionState copy = *_session;
    const Score* score = nullptr;
    if (auto* sink = dynamic_cast<const ScorePanelUI*>(ScoreUI::GetSink())) score = sink->GetScore();
    _game->Save(copy, panelObjectivesUI.Get(), score);
    return SessionStateStore::GatherSaveData(copy);
}

int GameManager::Colonists() const { return _game ? _game->GetSystem(Game::Resource::Workers).current : 0; }
