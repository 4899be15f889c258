// Game: the per-turn figures, the turn advance and the schedules of arrivals, barters and terraforming.
#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "model/Game.h"

// Builds the per-turn figures from the colonist count and the cell sums, and writes them to
// systems, whose positions are the Resource numbers. Stocks are left alone; Turn applies the
// figures later.
void Game::RecomputeStatsCompletely() {
    if (recomputeStatsMode == StatsUpdateMode::DoNotUpdateCompletely) return;
    // Summed wide and cut to the bounds once: a big colony on a big map must not overflow.
    std::array<std::int64_t, RESOURCE_COUNT> update{};
    std::array<std::int64_t, RESOURCE_COUNT> capacity{};
    const std::int64_t colonists = GetSystem(Resource::Workers).current;
    // For Workers the figure is a balance, not a change per turn: 20 colonists and a cell sum of
    // -15 give 5. Food and Water start at -20 in that case, one unit for each colonist.
    update[static_cast<std::size_t>(Resource::Workers)] = colonists;
    update[static_cast<std::size_t>(Resource::Food)] -= colonists;
    update[static_cast<std::size_t>(Resource::Water)] -= colonists;

    RefreshCellFigures();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        update[i] += _figureSums.update[i];
        if (static_cast<Resource>(i) == Resource::Workers) capacity[i] += _figureSums.capacity;
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i].update = ClampAmount(update[i]);
        if (static_cast<Resource>(i) == Resource::Workers) systems[i].capacity = ClampAmount(capacity[i]);
    }
    // The other modes that get this far refresh the figures silently.
    if (recomputeStatsMode == StatsUpdateMode::UpdateAll) actionStatsUpdate.Raise();
}

// The order matters: stocks grow by the figures of the turn that ends, then the turn's marks are
// reset, then new figures are computed, and listeners are told last, when the new state is
// complete.
void Game::Turn() {
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // The Workers figure already contains the colonists, so adding it would count them again.
        if (static_cast<Resource>(i) != Resource::Workers) {
            systems[i].current = ClampAmount(std::int64_t{systems[i].current} + systems[i].update);
        }
    }
    turnNumber = std::min(turnNumber + 1, MAX_TURN);
    SetNewTurnSeed();
    turnConstructionsCount = MAX_CONSTRUCTIONS_PER_TURN;
    settlersTaken = false;
    terraformingApplied = false;
    extraTerraformingApplied = false;
    barterMade = false;
    turnBartersTaken.clear();
    turnTerraformBartersTaken.clear();
    turnBuildedCoords.clear();
    // The buildings unlinked before a construction of the last turn must not become first candidates
    // of a switch-off pass in this one.
    notConnectedBuildingsBeforeConstructionList.clear();
    engine::Log::Info("Turn " + std::to_string(turnNumber));
    RecomputeStatsCompletely();
    actionNextTurn.Raise();
}

int Game::AvailableSettlers(int turnsAhead) const {
    const int t = turnNumber + turnsAhead;
    const bool open = turnsAhead != 0 || !settlersTaken;
    switch (SettlersArrivalMode) {
        case SettlersMode::OverridenCompletely: {
            // An entry for the very turn wins over the repeating rule below.
            for (const auto& [turn, count] : survivorArrivalMap) {
                if (turn == t) return open ? count : 0;
            }
            const std::pair<std::int32_t, std::int32_t>* last = nullptr;
            // Relies on the pairs coming in ascending turn order. The latest entry repeats every
            // second turn: with 10 at turn 3 and 20 at turn 6, turn 5 gives 10, turn 8 gives 20
            // and turn 9 gives 0.
            for (const auto& pair : survivorArrivalMap) {
                if (pair.first <= t) last = &pair;
            }
            if (last == nullptr) return 0;
            return open && (t - last->first) % 2 == 0 ? last->second : 0;
        }
        case SettlersMode::IncreasingAmount: {
            if (!open || t < 0 || t % 4 != 2 || settlersIncreasingMap.empty()) return 0;
            // Arrivals fall on turns 2, 6 and 10, which read entries 0, 1 and 2; past the end the
            // last entry repeats.
            const auto index =
                std::min<std::size_t>(static_cast<std::size_t>(t / 4), settlersIncreasingMap.size() - 1);
            return settlersIncreasingMap[index];
        }
        case SettlersMode::Default:
            return open && t >= 0 && t % 4 == 2 ? 20 : 0;
    }
    return 0;
}

void Game::UseAvailableSettlers(int num) {
    int arriving = AvailableSettlers(0);
    // Set after the question above, which would otherwise answer 0. The turn's arrival is used up
    // even when num is 0.
    settlersTaken = true;
    arriving = std::min(arriving, num);
    if (arriving <= 0) return;
    System& colonists = GetSystem(Resource::Workers);
    colonists.current = ClampAmount(std::int64_t{colonists.current} + arriving);
    RecomputeStatsCompletely();
    newSettlersConfirmed.Raise();
}

bool Game::AvailableBarter(int turnsAhead) const {
    const int t = turnNumber + turnsAhead;
    // True on turns 5, 12, 19 and so on. barterMade closes just the current turn, so a look ahead
    // ignores it.
    return (turnsAhead != 0 || !barterMade) && t >= 0 && t % 7 == 5;
}

int Game::AvailableTerraforming(int turnsAhead) const {
    const int t = turnNumber + turnsAhead;
    // Due on turns 0, 4, 8 and so on; the extra offer below falls on 2, 6, 10, midway between. The
    // 3 matches the number of shapes ShuffleTerraforming draws.
    const bool due = t >= 0 && t % 4 == 0 && (turnsAhead != 0 || !terraformingApplied);
    return !availableTerraformings.empty() && due ? 3 : 0;
}

int Game::AvailableExtraTerraforming(int turnsAhead) const {
    const int t = turnNumber + turnsAhead;
    const bool due = t >= 0 && t % 4 == 2 && (turnsAhead != 0 || !extraTerraformingApplied);
    return !availableExtraTerraformings.empty() && due ? 3 : 0;
}
