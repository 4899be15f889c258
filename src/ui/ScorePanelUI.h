#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "model/IScoreSink.h"
#include "model/ScoreKeeper.h"

// The score panel of the game screen and, while it lives, the home of the running game's score
// ledger: it installs itself as the score sink, so records added or restored before it exists or
// after it is gone only log.
class ScorePanelUI : public engine::Component, public IScoreSink {
public:
    bool AddScore(const ScoreChange& change) override;
    void RestoreScore(const Score& from) override;
    int CurrentScore() const override { return _keeper.CurrentScore(); }
    const Score* GetScore() const { return _keeper.GetScore(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScoreKeeper _keeper;
    engine::Subscription _sink;
};
