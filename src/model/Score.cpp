#include "model/Score.h"

#include <algorithm>

int Score::Value() const {
    int sum = 0;
    for (const ScoreChange& change : scoreChanges) sum += change.amount;
    return sum;
}

Score::ApplyResult Score::ApplyScore(const ScoreChange& change) {
    const bool construction = change.reason == ScoreReason::BuildingConstruction;
    const bool level = change.reason == ScoreReason::BuildingLevel;
    if (construction || level) {
        int best = 0;
        for (const ScoreChange& stored : scoreChanges) {
            if (stored.reason != change.reason || stored.context.building != change.context.building)
                continue;
            if (level && stored.context.buildingLevel != change.context.buildingLevel) continue;
            best = std::max(best, stored.context.buildingsCount);
        }
        if (change.context.buildingsCount <= best) return ApplyResult::Rejected_BuildingsCountTooLow;
    }
    scoreChanges.push_back(change);
    return ApplyResult::Success;
}
