/*
 * Sums the ledger and decides which changes enter it. Construction and level awards must beat the
 * highest count stored for their key; other reasons are appended unchecked.
 */
#include "model/Score.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int Score::Value() const {
    // Summed wide: a ledger read from a record may hold any amounts.
    std::int64_t sum = 0;
    for (const ScoreChange& change : scoreChanges) sum += change.amount;
    // Two amounts of 2000000000 sum to 4000000000 and answer 2147483647 instead of wrapping.
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Score::ApplyResult Score::ApplyScore(const ScoreChange& change) {
    const bool construction = change.reason == ScoreReason::BuildingConstruction;
    const bool level = change.reason == ScoreReason::BuildingLevel;
    if (construction || level) {
        // Starting at 0 refuses a count of 0 even in an empty ledger.
        int best = 0;
        for (const ScoreChange& stored : scoreChanges) {
            if (stored.reason != change.reason || stored.context.building != change.context.building)
                continue;
            if (level && stored.context.buildingLevel != change.context.buildingLevel) continue;
            best = std::max(best, stored.context.buildingsCount);
        }
        // With counts 1 and 3 stored, 2 and 3 are refused and 4 is accepted.
        if (change.context.buildingsCount <= best) return ApplyResult::Rejected_BuildingsCountTooLow;
    }
    scoreChanges.push_back(change);
    return ApplyResult::Success;
}
