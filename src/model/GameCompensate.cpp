// Game: the automatic switch-off passes that cover a negative energy balance or negative free workers.
#include "engine/core/Log.h"
#include "model/Game.h"

// Covers a negative energy balance or a lack of free workers by switching working buildings off
// one at a time until the resource's update is back at zero or above. Both passes return at once
// when nothing is short; otherwise they share CompensateWalk, which chooses the candidates and
// tries them through SwitchOffCandidate. The figure is read straight after ToggleWorking, so the
// switch must have refreshed it by then. Buildings already switched off stay off even when the
// shortage remains.
bool Game::SwitchOffCandidate(const Map::BuildingInfo& candidate, Resource resource) {
    // A candidate may have been switched off, removed or replaced since the list was taken.
    if (map.GetBuilding(candidate.row, candidate.col) != candidate.building ||
        map.GetEnabled(candidate.row, candidate.col) != Map::Enabled::Enabled) {
        return false;
    }
    ToggleWorking(candidate.row, candidate.col, false);
    return GetSystem(resource).update >= 0;
}

bool Game::CompensateWalk(Resource resource, const std::vector<Map::Building>& order,
                          const std::vector<Map::BuildingInfo>* firstCandidates) {
    // Borrowing the member's buffer reuses its storage and keeps a nested walk from touching the
    // list being read here; it is handed back at the end.
    std::vector<Map::BuildingInfo> candidates = std::move(_passCandidates);
    candidates.clear();
    map.GetEnabledBuildingInfos(candidates, true, true);

    std::vector<Map::BuildingInfo> first;
    if (firstCandidates != nullptr) first = *firstCandidates;
    if (!notConnectedBuildingsBeforeConstructionList.empty()) {
        first.insert(first.end(), notConnectedBuildingsBeforeConstructionList.begin(),
                     notConnectedBuildingsBeforeConstructionList.end());
        // Cleared before the first switch, so these buildings are offered to one walk only.
        notConnectedBuildingsBeforeConstructionList.clear();
    }

    bool restored = false;
    if (!first.empty()) {
        for (const Map::BuildingInfo& candidate : first) {
            if (SwitchOffCandidate(candidate, resource)) {
                restored = true;
                break;
            }
        }
    } else {
        // The type order counts only when there are no first candidates. At -3 with two factories
        // drawing 2 each, the first switch leaves -1 and the walk goes on; the second leaves 1 and
        // ends it.
        for (const Map::Building type : order) {
            for (const Map::BuildingInfo& candidate : candidates) {
                if (candidate.building == type && SwitchOffCandidate(candidate, resource)) {
                    restored = true;
                    break;
                }
            }
            if (restored) break;
        }
    }
    _passCandidates = std::move(candidates);
    return restored;
}

void Game::CompensateNegativeEnergyDisablingStructures(
    const std::vector<Map::Building>& orderedForDisablePattern,
    const std::vector<Map::BuildingInfo>* firstCandidates) {
    if (GetSystem(Resource::Energy).update >= 0) return;
    engine::Log::Info("CompensateNegativeEnergyDisablingStructures => Will try to compensate " +
                      std::to_string(GetSystem(Resource::Energy).update));
    recomputeStatsMode = StatsUpdateMode::UpdateLogicOnly;
    const bool restored = CompensateWalk(Resource::Energy, orderedForDisablePattern, firstCandidates);
    // Set back before the recompute below, which would otherwise run in logic-only mode.
    recomputeStatsMode = StatsUpdateMode::UpdateAll;
    if (restored) RecomputeStatsCompletely();
}

void Game::CompensateNegativeWorkersDisablingStructures(
    const std::vector<Map::Building>& orderedForDisablePattern,
    const std::vector<Map::BuildingInfo>* firstCandidates) {
    if (GetSystem(Resource::Workers).update >= 0) return;
    engine::Log::Info("CompensateNegativeWorkersDisablingStructures => Will try to compensate " +
                      std::to_string(GetSystem(Resource::Workers).update));
    if (!CompensateWalk(Resource::Workers, orderedForDisablePattern, firstCandidates)) return;
    RecheckAllBuildingStatuses();
    RecomputeStatsCompletely();
}
