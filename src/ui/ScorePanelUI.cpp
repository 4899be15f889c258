/*
 * Passes score records to its own keeper, and is installed as the sink from Awake until OnDestroy.
 */
#include "ui/ScorePanelUI.h"

#include "model/ScoreUI.h"

void ScorePanelUI::Awake() { _sink = ScoreUI::InstallSink(*this); }

void ScorePanelUI::OnDestroy() { _sink.Reset(); }

bool ScorePanelUI::AddScore(const ScoreChange& change) { return _keeper.AddScore(change); }

void ScorePanelUI::RestoreScore(const Score& from) { _keeper.RestoreScore(from); }
