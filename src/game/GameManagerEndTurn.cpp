// The end of a turn: the food, water, worker and housing checks, the acceptance of colonist losses
// and the advance to the next turn.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "ui/BarterPanelUI.h"
#include "ui/HudUI.h"
#include "ui/LeavingColonistsUI.h"

// The checks run in a fixed order: food, water, workers, housing. A shortage of supplies or
// housing returns before Turn(), leaving the turn where it was. Outside survivor missions
// ConfirmEndTurn calls this again after taking the losses, so the checks repeat on the changed
// numbers.
void GameManager::EndTurn() {
    if (!_game) return;
    // An open terraforming offer has to be applied or skipped first; ConfirmTerraformSkip moves
    // the state to Wait before it calls here for this reason.
    if (_state == State::HandleTerraforming) {
        engine::Log::Info("Terraforming not applied");
        if (hud && hud->terraformNotAppliedPanel) hud->terraformNotAppliedPanel->SetActive(true);
        compensationTries = 0;
        return;
    }
    // A failed mission is over; a finished one goes on only when the player chose to keep playing.
    if (_state != State::Wait || Over()) {
        compensationTries = 0;
        return;
    }
    const bool survivor = _mission && _mission->missionType == Mission::MissionType::Survivor;
    // The loop repeats only after a worker compensation, because switching structures off can
    // change the food and water balance that was already checked.
    for (;;) {
        const Game::System& food = _game->GetSystem(Game::Resource::Food);
        const Game::System& water = _game->GetSystem(Game::Resource::Water);
        const Game::System& workers = _game->GetSystem(Game::Resource::Workers);
        const int arriving = _game->AvailableSettlers(1);
        const int c0 = workers.current;
        const int r0 = workers.capacity;
        if (barterPanelUI) barterPanelUI->ClearBarterSaves();
        // The stock must cover the coming change: 5 in stock with an update of -8 gives -3, and
        // the panel is told that 3 are missing.
        if (food.current + food.update < 0) {
            compensationTries = 0;
            if (leavingColonistsUI)
                leavingColonistsUI->ShowMissing({Game::Resource::Food, -(food.current + food.update)});
            return;
        }
        if (water.current + water.update < 0) {
            compensationTries = 0;
            if (leavingColonistsUI)
                leavingColonistsUI->ShowMissing({Game::Resource::Water, -(water.current + water.update)});
            return;
        }
        // At most three passes try to bring the worker balance back to zero or above. After the
        // third the turn goes on to the housing checks even if the balance is still negative, so
        // the loop cannot run forever.
        if (workers.update < 0 && compensationTries < 3) {
            ++compensationTries;
            _game->RecomputeStatsCompletely();
            CompensateAll();
            continue;
        }
        compensationTries = 0;
        // Only survivor missions must house the next arrivals in advance. With capacity 20, 18
        // colonists and 5 arriving, 2 places are free and 3 are reported as missing.
        if (survivor && arriving >= 1 && arriving > r0 - c0) {
            if (leavingColonistsUI) leavingColonistsUI->ShowNotEnoughHouses(arriving - (r0 - c0));
            return;
        }
        const int c = workers.current;
        const int r = workers.capacity;
        // An empty colony loses only when it has housing; with capacity 0 and no colonists the
        // turn goes on.
        if (r >= 1 && c <= 0) {
            MissionFailed("no colonists");
            return;
        }
        if (c >= 1 && c > r) {
            if (leavingColonistsUI) leavingColonistsUI->ShowMissingHouses(c - r);
            return;
        }
        break;
    }
    _game->Turn();
    if (hud && hud->textTurnNumber) hud->textTurnNumber->SetText(std::to_string(_game->GetTurnNumberUI()));
    // Start makes the next Step() open the new turn.
    _state = State::Start;
    if (buildController) buildController->CleanUp();
}

// Energy goes first, then workers, each with its own order of structures to disable.
void GameManager::CompensateAll() {
    _game->CompensateNegativeEnergyDisablingStructures(orderedForDisableEnergy);
    _game->CompensateNegativeWorkersDisablingStructures(orderedForDisableWorkers);
}

// Takes the losses the player accepted and tries the end of turn again. The shortage is worked out
// afresh from the current systems; only the resource of confirmedAmount is used, not its number.
void GameManager::ConfirmEndTurn(Game::Amount confirmedAmount) {
    if (!_game) return;
    if (_state != State::Wait) {
        engine::Log::Info("Confirm not applied");
        return;
    }
    const bool supplies =
        confirmedAmount.resource == Game::Resource::Food || confirmedAmount.resource == Game::Resource::Water;
    Game::System& workers = _game->GetSystem(Game::Resource::Workers);
    // A survivor mission accepts no losses: if the shortage still stands, confirming it ends the
    // mission, and otherwise the call returns without ending the turn.
    if (_mission && _mission->missionType == Mission::MissionType::Survivor) {
        const int arriving = _game->AvailableSettlers(1);
        bool short_ = false;
        if (supplies) {
            const Game::System& stock = _game->GetSystem(confirmedAmount.resource);
            short_ = stock.current + stock.update < 0;
        }
        if (short_ || (arriving >= 1 && arriving > workers.capacity - workers.current))
            MissionFailed("survival failed");
        return;
    }
    if (supplies) {
        // With 10 colonists, a stock of 4 and an update of -6, the shortfall is 2 and 8 colonists
        // stay.
        const Game::System& stock = _game->GetSystem(confirmedAmount.resource);
        // A shortfall larger than the colony takes every colonist, never more.
        workers.current = std::max(0, workers.current + std::min(0, stock.current + stock.update));
    } else if (workers.current > workers.capacity) {
        // Any other resource means housing: 12 colonists with a capacity of 10 become 10.
        workers.current = workers.capacity;
    }
    _game->RecomputeStatsCompletely();
    EndTurn();
}
