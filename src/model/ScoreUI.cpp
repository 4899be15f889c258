#include "model/ScoreUI.h"

#include "engine/core/Log.h"
#include "model/IScoreSink.h"

namespace {
IScoreSink*& Sink() {
    static IScoreSink* sink = nullptr;
    return sink;
}
}  // namespace

void ScoreUI::SetSink(IScoreSink* sink) { Sink() = sink; }

IScoreSink* ScoreUI::GetSink() { return Sink(); }

bool ScoreUI::AddScore(const ScoreChange& change) {
    if (Sink() == nullptr) {
        engine::Log::Error("ScoreUI instance is not yet initialized! You can't add score!");
        return false;
    }
    return Sink()->AddScore(change);
}

void ScoreUI::RestoreScore(const Score& from) {
    if (Sink() == nullptr) {
        engine::Log::Warning("ScoreUI instance is not yet initialized! You can't restore score!");
        return;
    }
    Sink()->RestoreScore(from);
}

int ScoreUI::CurrentScore() { return Sink() == nullptr ? 0 : Sink()->CurrentScore(); }
