#pragma once

class Score;
struct ScoreChange;

// Where the running game's score ledger lives (the score panel); the model adds records through it.
class IScoreSink {
public:
    virtual ~IScoreSink() = default;
    // True when the ledger accepted the record.
    virtual bool AddScore(const ScoreChange& change) = 0;
    // Installs a copy; the ledger passed in is never changed later.
    virtual void RestoreScore(const Score& from) = 0;
    virtual int CurrentScore() const = 0;
};
