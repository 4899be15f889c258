// The turn machine of the game scene: one step per frame, and the operations the panels call during
// a turn (taking colonists, a barter, an applied or skipped terraforming, the checklist check).
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "model/SessionState.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/BarterPanelUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChecklistUI.h"
#include "ui/HudUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/ObjectivesUI.h"

// A turn normally passes through Start, CheckSettlers, CheckBarter, CheckTerraforming,
// HandleChecklist and Wait. HandleSettlers, HandleTerraforming and Wait do nothing here: they last
// until a call such as TakeColonists, ApplyTerraforming or EndTurn moves the state on.
void GameManager::Step() {
    if (!_game) return;
    switch (_state) {
        case State::Start:
            StartTurnStep();
            break;
        case State::CheckSettlers:
            CheckSettlersStep();
            break;
        case State::HandleSettlers:
            break;
        case State::CheckBarter:
            CheckBarterStep();
            break;
        case State::CheckTerraforming:
            CheckTerraformingStep();
            break;
        case State::HandleTerraforming:
            break;
        case State::HandleChecklist:
            CheckChecklist();
            _state = State::Wait;
            break;
        case State::Wait:
            break;
    }
}

// The goals are checked before the turn limit. A mission completed on its last turn therefore has
// its outcome set already, and the MissionFailed call below returns without effect.
void GameManager::StartTurnStep() {
    CheckGoals();
    const bool forced = panelChecklistUI && panelChecklistUI->YesWeHaveForceConditions();
    // The argument is true only when the checklist forces nothing; CheckChecklist follows the same
    // convention when it reshuffles.
    _game->ShuffleTerraforming(!forced);
    FillCalendar();
    if (panelObjectivesUI) panelObjectivesUI->NewTurn(_game->GetTurnNumberUI());
    if (panelChecklistUI) panelChecklistUI->NewTurn(*_game);
    if (barterPanelUI) barterPanelUI->NewTurn();
    if (panelObjectivesUI && panelObjectivesUI->MissionFailedByTurns()) MissionFailed("turns amount not met");
    // Once the mission is over, no arrivals, barters or terraformings are offered.
    if (Over()) {
        _state = State::Wait;
        return;
    }
    const bool complete =
        panelObjectivesUI && panelObjectivesUI->ObjectivesComplete(*_game, _finishedOptionals);
    // With the objectives complete the turn goes straight to waiting and skips the arrival, barter
    // and terraforming steps.
    _state = complete ? State::Wait : State::CheckSettlers;
}

// Shows the events of the next three days. The day rules repeat those of CheckBarterStep and
// CheckTerraformingStep and must change together with them, or the calendar would announce events
// that do not come. On turn 10, day 2 ahead is turn 12: 12 % 4 is 0 and 12 % 7 is 5, so both a
// terraforming and a barter are marked there.
void GameManager::FillCalendar() {
    if (!panelCalendarUI) return;
    ChecklistUI* checklist = panelChecklistUI.Get();
    const bool blockTerraforming = checklist && checklist->YesWeAreBlockingTerraforming;
    const bool blockColonists = checklist && checklist->YesWeAreaBlockingColonists;
    const bool blockBarters = checklist && checklist->YesWeAreBlockingBarters;
    const int t = _game->turnNumber;
    panelCalendarUI->Clear();
    for (int d = 3; d >= 1; --d) {
        if (!_game->availableTerraformings.empty() && (t + d) % 4 == 0 && !blockTerraforming)
            panelCalendarUI->Set(EventPanel::Event::TERRAFORMING, d, 0);
        // Extra terraformings fall halfway between the default ones: turns 8 and 12 are default
        // days, turn 10 is an extra day.
        if (!_game->availableExtraTerraformings.empty() && (t + d) % 4 == 2 && !blockTerraforming)
            panelCalendarUI->Set(EventPanel::Event::TERRAFORMING, d, 0);
        int n = _game->AvailableSettlers(d);
        int cap = 0;
        // A cap from the checklist replaces the number of arrivals outright, so a cap of 0 removes
        // the event.
        if (checklist && checklist->ColonistsCap(cap, false)) n = cap;
        if (n >= 1 && !blockColonists) panelCalendarUI->Set(EventPanel::Event::COLONISTS, d, n);
        if ((t + d) % 7 == 5 && !blockBarters) panelCalendarUI->Set(EventPanel::Event::BARTER, d, 0);
    }
}

void GameManager::CheckSettlersStep() {
    // The next state is set first, so each early return below lets the turn go on. Only opening
    // the arrivals panel changes it to HandleSettlers and holds the turn.
    _state = State::CheckBarter;
    const int n = _game->AvailableSettlers(0);
    const bool blocked = panelChecklistUI && panelChecklistUI->YesWeAreaBlockingColonists;
    if (n < 1 || blocked) return;
    // In this mode the player is not asked: everyone who arrives is taken, and a toast tells how
    // many.
    if (_game->SettlersArrivalMode == Game::SettlersMode::OverridenCompletely) {
        TakeColonists(n);
        if (hud) hud->ShowToast(LanguagesManager::Localize("$Game_Survivor_ColonistsArrived", n));
        return;
    }
    if (panelNewColonists) {
        const Game::System& workers = _game->GetSystem(Game::Resource::Workers);
        // The panel receives the free places and the number of arrivals; with capacity 20 and 18
        // colonists that is 2 free places.
        panelNewColonists->UpdateControls(workers.capacity - workers.current, n);
        panelNewColonists->Show();
        _state = State::HandleSettlers;
        // Step() does nothing while the panel is open, so the checklist and the goals are brought
        // up to date now.
        CheckChecklist();
        CheckGoals();
    }
}

// Barter days are turns 5, 12, 19 and so on. The barter panel does not hold the turn: the state
// moves on in the same step, whether or not the panel opened.
void GameManager::CheckBarterStep() {
    const bool blocked = panelChecklistUI && panelChecklistUI->YesWeAreBlockingBarters;
    if (!_game->barterMade && _game->turnNumber % 7 == 5 && !blocked && barterPanelUI) {
        barterPanelUI->RefreshBarters();
        barterPanelUI->Show();
    }
    _state = State::CheckTerraforming;
}

// Locks the end-turn button and shows the checklist's block notice in place of the end-turn
// tutorial.
void GameManager::ApplyEndTurnBlock() {
    SetEndTurnInteractable(false);
    if (!hud) return;
    if (hud->tutorialEndTurn) hud->tutorialEndTurn->SetActive(false);
    if (hud->checklistBlockEndTurn) hud->checklistBlockEndTurn->SetActive(true);
}

void GameManager::SetEndTurnInteractable(bool interactable) {
    if (hud && hud->buttonEndTurn) hud->buttonEndTurn->interactable = interactable;
}

void GameManager::ShowTerraformingWarnings(bool shown) {
    if (!hud) return;
    for (const auto& warning : hud->panelsUseTerraformingWarning) {
        if (warning) warning->SetActive(shown);
    }
}

// Decides whether this turn stops for a terraforming. Default offers come when the turn number
// divides by 4, extra ones when the remainder is 2, so at most one kind can come up in a turn. If
// neither does, the turn goes on to the checklist.
void GameManager::CheckTerraformingStep() {
    CheckChecklist();
    CheckGoals();
    ChecklistUI* checklist = panelChecklistUI.Get();
    const bool blockEndTurn = checklist && checklist->YesWeAreBlockingNextTurnButton;
    const bool blockTerraforming = checklist && checklist->YesWeAreBlockingTerraforming;
    if (blockEndTurn) ApplyEndTurnBlock();
    const int t = _game->turnNumber;
    const bool forced = checklist && checklist->YesWeHaveForceConditions();
    // The applied flag keeps an offer already used or skipped this turn from being opened again.
    if (!_game->availableTerraformings.empty() && !_game->terraformingApplied && t % 4 == 0 &&
        !blockTerraforming) {
        _state = State::HandleTerraforming;
        // The warnings stay hidden while the block notice is visible, which may have been put up
        // by ApplyEndTurnBlock a few lines above.
        const bool blockShown =
            hud && hud->checklistBlockEndTurn && hud->checklistBlockEndTurn->ActiveInHierarchy();
        ShowTerraformingWarnings(!blockShown);
        if (hud && hud->tutorialEndTurn) hud->tutorialEndTurn->SetActive(false);
        // True when the checklist forces something other than terraformings. The forced flag
        // implies that the checklist exists, so the pointer can be used here.
        const bool lastRandom = forced && !checklist->ForceConditions().forceTerraformings;
        if (buildController)
            buildController->PopulateTerraforming(Game::TerraformingType::Default,
                                                  _game->GetTerraforming(lastRandom));
        return;
    }
    if (!_game->availableExtraTerraformings.empty() && t % 4 == 2 && !_game->extraTerraformingApplied &&
        !blockTerraforming) {
        _state = State::HandleTerraforming;
        ShowTerraformingWarnings(true);
        if (hud && hud->tutorialEndTurn) hud->tutorialEndTurn->SetActive(false);
        if (buildController)
            buildController->PopulateTerraforming(Game::TerraformingType::Extra,
                                                  _game->GetExtraTerraforming());
        return;
    }
    _state = State::HandleChecklist;
    ShowTerraformingWarnings(false);
    // The button is first released and the notice hidden, and only then is a block from the
    // checklist put back. In the opposite order the block would be undone at once.
    SetEndTurnInteractable(true);
    if (hud && hud->checklistBlockEndTurn) hud->checklistBlockEndTurn->SetActive(false);
    if (blockEndTurn) ApplyEndTurnBlock();
    // Forcing buildings with an empty list hides the construction tutorial.
    if (forced && checklist->ForceConditions().forceBuildings &&
        checklist->ForceConditions().availableBuildings.empty() && hud && hud->tutorialConstruction)
        hud->tutorialConstruction->SetActive(false);
    // No terraforming is on offer this turn, so the controller gets an empty set.
    if (buildController) buildController->PopulateTerraforming(Game::TerraformingType::Default, {});
}

// Brings the rest of the game in line with the current checklist objective: the end-turn button,
// the watch on the map, the limits on building and the forced buildings, cells and shapes. It runs
// many times a turn, so repeated calls with nothing changed must not subscribe or reshuffle again.
void GameManager::CheckChecklist() {
    if (!_game || !panelChecklistUI) return;
    ChecklistUI& checklist = *panelChecklistUI;
    const bool complete = checklist.ObjectivesComplete(*_game);
    // The button is touched only in these two states; a check made during HandleTerraforming must
    // not release the end of the turn while an offer is open.
    if (_state == State::HandleChecklist || _state == State::Wait) {
        const bool blocked = checklist.YesWeAreBlockingNextTurnButton;
        if (!complete) {
            SetEndTurnInteractable(!blocked);
            if (hud && hud->checklistBlockEndTurn) hud->checklistBlockEndTurn->SetActive(false);
            if (hud && hud->tutorialEndTurn) hud->tutorialEndTurn->SetActive(false);
        } else if (!blocked) {
            // A checklist that is complete but still blocking reaches neither branch, and the
            // button keeps its state.
            SetEndTurnInteractable(true);
            if (hud && hud->checklistBlockEndTurn) hud->checklistBlockEndTurn->SetActive(false);
        }
    }
    // One handler follows the map for every kind of wait: the enable and destroy watches both listen
    // to the enabled-state changes, and two handlers would check everything twice per change.
    const bool waitsEnable =
        checklist.YesWeAreWaitingForBuildingDisable() || checklist.YesWeAreWaitingForBuildingEnable();
    const bool waitsDestroy = checklist.YesWeAreWaitingForBuildingDestroy();
    // The two flags follow the waits and change only when a wait begins or ends, which also keeps
    // the log to one line per change.
    if (waitsEnable && !checklist.SubscribedForEnableAction) {
        engine::Log::Info("Checklist => subscribe for enable update");
        checklist.SubscribedForEnableAction = true;
    } else if (!waitsEnable && checklist.SubscribedForEnableAction) {
        engine::Log::Info("Checklist => UNsubscribe for enable update");
        checklist.SubscribedForEnableAction = false;
    }
    if (waitsDestroy && !checklist.SubscribedForDestroyAction) {
        engine::Log::Info("Checklist => subscribe for destroy update");
        checklist.SubscribedForDestroyAction = true;
    } else if (!waitsDestroy && checklist.SubscribedForDestroyAction) {
        engine::Log::Info("Checklist => UNsubscribe for destroy update");
        checklist.SubscribedForDestroyAction = false;
    }
    const bool watch = checklist.SubscribedForEnableAction || checklist.SubscribedForDestroyAction;
    // The watch is made once and shared; it is dropped only when neither wait remains.
    if (watch && !_enableWatch.Active()) {
        _enableWatch = _game->GetMap().actionEnabledUpdate.Subscribe(
            [this](int row, int col) { UpdateEnabled(row, col); });
    } else if (!watch) {
        _enableWatch.Reset();
    }

    // These switches are copied at every check, so a restriction is lifted as soon as the
    // objective no longer asks for it.
    _game->DoNotDecrementTurnConstructionsCount = checklist.YesWeAreBlockingConstructionCounting;
    _game->DoNotAllowDeconstruction = checklist.YesWeAreaBlockingDeconstruction;
    _game->DoNotAllowSwitchOnOff = checklist.YesWeAreaBlockingSwitchOnOff;

    if (!checklist.YesWeHaveForceConditions()) {
        PopulateBuildButtonsFromMission();
        _game->SpecificBuildCells.clear();
        // The default shapes are loaded again only if forced ones were in use; otherwise each
        // check would redraw the offers of the turn.
        if (_forcedShapes) {
            _forcedShapes.reset();
            LoadDefaultShapes();
            _game->ShuffleTerraforming(true);
        }
        return;
    }
    const Mission::ChecklistObjectiveForce force = checklist.ForceConditions();
    // An empty list is not taken as a restriction here: the build buttons then come from the
    // mission.
    if (force.forceBuildings && !force.availableBuildings.empty()) {
        if (buildController) buildController->PopulateBuildButtons(force.availableBuildings);
    } else {
        PopulateBuildButtonsFromMission();
    }
    // Cleared before the new cells are set, so those of an earlier objective do not remain when
    // this one forces no locations.
    _game->SpecificBuildCells.clear();
    if (force.forceLocations) _game->SpecificBuildCells = force.availableCoords;
    // The turn's offers were drawn from the shapes loaded at the start of the turn; reloading and
    // reshuffling them at every check would change the offers on screen and the draws of the turn. Only
    // a change of the forced list loads and shuffles again, and the override tag chooses the list as at
    // set-up.
    std::optional<std::vector<TextDocument>> shapes;
    if (force.forceTerraformings && !force.availableTerraformings.empty())
        shapes = force.availableTerraformings;
    // Compares contents, and an absent list differs from any present one. Going from forced to
    // unforced shapes therefore counts as a change and brings the default ones back.
    if (shapes != _forcedShapes) {
        _forcedShapes = shapes;
        if (shapes) {
            _game->LoadTerraformings(*shapes);
        } else {
            LoadDefaultShapes();
        }
        _game->ShuffleTerraforming(false);
    }
}

// Called for changes on the map; the cell does not matter, since everything is checked again.
// Changes made in another update mode are ignored, as during the recomputation in
// ConfirmTerraformSkip.
void GameManager::UpdateEnabled(int, int) {
    if (!_game || _game->recomputeStatsMode != Game::StatsUpdateMode::UpdateAll) return;
    CheckChecklist();
    CheckGoals();
}

// A new building may need more workers than there are. Structures are then disabled before the
// checklist and goals are checked, so both see the balanced state.
void GameManager::OnConstructionFinished(Map::Building building, int row, int col) {
    if (_game->GetSystem(Game::Resource::Workers).update < 0) {
        engine::Log::Info("Not enough workers after buidling construction...");
        std::vector<Map::BuildingInfo> first;
        // The new building is handed over in a separate list beside the usual order, except for
        // communications, tunnels and empty cells.
        if (building != Map::Building::Communications && building != Map::Building::Tunnel &&
            building != Map::Building::Empty)
            first.push_back({building, row, col});
        _game->CompensateNegativeWorkersDisablingStructures(orderedForDisableWorkers, &first);
        _game->RecomputeStatsCompletely();
    }
    CheckChecklist();
    CheckGoals();
}

// Ends the arrivals step: setting CheckBarter releases the turn from HandleSettlers.
// CheckSettlersStep also uses it when arrivals are taken without asking.
void GameManager::TakeColonists(int amount) {
    if (!_game) return;
    _game->UseAvailableSettlers(amount);
    _state = State::CheckBarter;
    if (panelNewColonists) panelNewColonists->Hide();
}

// All refusals come before the first change to a resource, so a refused barter leaves the stocks
// and the list of deals as they were.
bool GameManager::ConfirmBarter(const Barter& confirmedBarter) {
    if (!_game || !entitiesDatabase) return false;
    // One deal per offer and no more deals than the day allows, only on a barter day; and the whole
    // price must be covered, also when it names one resource twice.
    const auto& taken = _game->turnBartersTaken;
    if (!_game->AvailableBarter(0) ||
        static_cast<int>(taken.size()) >= entitiesDatabase->singleDayBarterDeals ||
        std::find(taken.begin(), taken.end(), confirmedBarter.uid) != taken.end()) {
        engine::Log::Warning("[GameManager] Barter refused: no deal is open for " + confirmedBarter.uid +
                             " today");
        return false;
    }
    if (!CanAfford(*_game, confirmedBarter.youGive)) return false;
    for (const Game::Amount& amount : confirmedBarter.youGive) {
        if (Game::HasCounters(amount.resource)) _game->GetSystem(amount.resource).current -= amount.amount;
    }
    for (const Game::Amount& amount : confirmedBarter.theyGive) {
        // Received resources without counters are passed over, as there is no stock to add them
        // to.
        if (Game::HasCounters(amount.resource)) _game->GetSystem(amount.resource).current += amount.amount;
    }
    // The uid is what the duplicate check above looks for, and the length of this list counts
    // against the daily limit.
    _game->turnBartersTaken.push_back(confirmedBarter.uid);
    UpdateStats(true, true);
    // The received goods may be just what an objective was waiting for.
    CheckGoals();
    return true;
}

// Adds up the price per resource before comparing. With 10 water in stock, a price of 6 water and
// 5 water is refused, since 11 is needed although each part alone would fit. A resource without
// counters cannot be paid with, and an empty price is always affordable.
bool GameManager::CanAfford(const Game& game, const std::vector<Game::Amount>& price) {
    // The sums are wider than int, so adding several large amounts does not overflow.
    std::map<Game::Resource, long long> total;
    for (const Game::Amount& amount : price) total[amount.resource] += amount.amount;
    for (const auto& [resource, amount] : total) {
        if (!Game::HasCounters(resource) || amount > game.GetSystem(resource).current) return false;
    }
    return true;
}

// Completes a placed terraforming. A plain one ends the step and releases the end-turn button; one
// that comes with a barter charges its price and leaves the turn state alone.
void GameManager::ApplyTerraforming(
    Game::TerraformingType terraformingType,
    const std::optional<BuildController::TerraformBarterCoord>& terraformBarter) {
    if (!_game) return;
    _game->GetMap().RecomputeFeaturesCompletely();
    if (terraformingType == Game::TerraformingType::Extra) _game->extraTerraformingApplied = true;
    if (terraformingType == Game::TerraformingType::Default) _game->terraformingApplied = true;
    if (terraformBarter && terraformBarter->barter) {
        const bool paid = _game->ApplyTerraformingPrice(terraformBarter->barter);
        // The key is made of the cell and the barter uid, so the same barter at another cell has a
        // different key.
        _game->turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(
            terraformBarter->row, terraformBarter->col, terraformBarter->barter->uid));
        if (paid) {
            UpdateStats(false, true);
        } else {
            engine::Log::Error("Terraform barter cannot be applied! Not enough resources");
        }
    } else {
        SetEndTurnInteractable(true);
        // From HandleTerraforming the turn goes on to the checklist, whose check then runs in the
        // next Step().
        _state = State::HandleChecklist;
        ShowTerraformingWarnings(false);
        UpdateStats(false, true);
    }
    SaveGame("terraform");
}

// Gives up the offer of this turn and ends the turn in the same call.
void GameManager::ConfirmTerraformSkip() {
    if (!_game) return;
    ShowTerraformingWarnings(false);
    SetEndTurnInteractable(true);
    // EndTurn refuses to run in HandleTerraforming, so the state must change before it is called.
    _state = State::Wait;
    // While this mode is set, UpdateEnabled ignores changes on the map, so the recomputation
    // cannot start checks halfway through. The normal mode has to be back before EndTurn.
    _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
    _game->GetMap().RecomputeFeaturesCompletely();
    _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    // Both flags are set, whichever kind was on offer, so neither is opened again this turn.
    _game->terraformingApplied = true;
    _game->extraTerraformingApplied = true;
    // Saved after the flags are set and before EndTurn, which may stop at a shortage without
    // ending the turn.
    SaveGame("NO terraform");
    EndTurn();
}
