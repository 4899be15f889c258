#pragma once

#include <optional>

#include "model/IScoreSink.h"
#include "model/Score.h"

// A score sink that keeps the ledger itself: none until the first record or restore. The score panel
// holds one; tests and headless runs use it directly.
class ScoreKeeper : public IScoreSink {
public:
    bool AddScore(const ScoreChange& change) override;
    void RestoreScore(const Score& from) override;
    int CurrentScore() const override { return _score ? _score->Value() : 0; }

    const Score* GetScore() const { return _score ? &*_score : nullptr; }

private:
    std::optional<Score> _score;
};
