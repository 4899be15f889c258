#pragma once

#include "engine/core/Subscription.h"

class IScoreSink;
class Score;
struct ScoreChange;

// The static access to the running game's score ledger. The score panel installs itself as the sink
// while it lives; without one, adding logs an error and answers false, restoring logs a warning.
class ScoreUI {
public:
    // The sink answers until the handle ends.
    [[nodiscard]] static engine::Subscription InstallSink(IScoreSink& sink);
    static IScoreSink* GetSink();

    static bool AddScore(const ScoreChange& change);
    static void RestoreScore(const Score& from);
    static int CurrentScore();
};
