/*
 * Creates the ledger on the first award, even a refused one, and replaces it on restore.
 */
#include "model/ScoreKeeper.h"

bool ScoreKeeper::AddScore(const ScoreChange& change) {
    if (!_score) _score.emplace();
    return _score->ApplyScore(change) == Score::ApplyResult::Success;
}

void ScoreKeeper::RestoreScore(const Score& from) { _score = Score::DeepCopy(from); }
