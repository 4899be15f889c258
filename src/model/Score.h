#pragma once

#include <cstdint>
#include <vector>

#include "model/ScoreChange.h"

// A game's score ledger: the accepted awards in order; the shown score is their sum.
class Score {
public:
    enum class ApplyResult : std::int32_t { Success = 0, Rejected_BuildingsCountTooLow = 1 };

    Score() = default;
    Score(const Score& other) = default;
    Score& operator=(const Score& other) = default;

    static Score DeepCopy(const Score& from) { return Score(from); }

    int Value() const;
    // Refuses a construction or level award whose count was already rewarded for that type (and level).
    ApplyResult ApplyScore(const ScoreChange& change);
    void Clear() { scoreChanges.clear(); }

    std::vector<ScoreChange> scoreChanges;
};
