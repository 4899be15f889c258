/*
 * Passes score calls on to the sink held in one service slot, so callers need no pointer to it.
 * The sink is looked up on each call, as it can come and go between calls.
 */
#include "model/ScoreUI.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "model/IScoreSink.h"

namespace {
engine::ServiceSlot<IScoreSink*>& Slot() {
    static engine::ServiceSlot<IScoreSink*> slot;
    return slot;
}
IScoreSink* Sink() { return Slot().Get(); }
}  // namespace

// The slot holds a plain pointer, so the sink must outlive the returned subscription.
engine::Subscription ScoreUI::InstallSink(IScoreSink& sink) { return Slot().Install(&sink); }

IScoreSink* ScoreUI::GetSink() { return Sink(); }

bool ScoreUI::AddScore(const ScoreChange& change) {
    IScoreSink* sink = Sink();
    if (sink == nullptr) {
        engine::Log::Error("ScoreUI instance is not yet initialized! You can't add score!");
        return false;
    }
    // False here means the sink turned the award down, not that it is missing.
    return sink->AddScore(change);
}

void ScoreUI::RestoreScore(const Score& from) {
    IScoreSink* sink = Sink();
    if (sink == nullptr) {
        engine::Log::Warning("ScoreUI instance is not yet initialized! You can't restore score!");
        return;
    }
    sink->RestoreScore(from);
}

int ScoreUI::CurrentScore() {
    IScoreSink* sink = Sink();
    return sink == nullptr ? 0 : sink->CurrentScore();
}
