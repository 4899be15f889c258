/*
 * Keeps the frame clock in one static state that BeginFrame advances. The deltas, game time and
 * frame count stay fixed between two calls, while RealtimeSinceStartup reads the clock each time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;

struct TimeState {
    // Order matters here: clockStart reads clock, and lastFrame copies clockStart.
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    double clockStart = clock->Now();
    double lastFrame = clockStart;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double gameTime = 0.0;
    float scale = 1.0f;
    float maximumDelta = kDefaultMaximumDelta;
    std::int64_t frameCount = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

void Time::SetClock(std::shared_ptr<Clock> clock) {
    TimeState& state = State();
    state.clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    // Both marks restart with the new clock, whose zero may differ, so the next delta does not
    // span two clocks. Game time and frame count carry on.
    state.clockStart = state.clock->Now();
    state.lastFrame = state.clockStart;
}

void Time::BeginFrame() {
    TimeState& state = State();
    const double now = state.clock->Now();
    const double elapsed = std::max(0.0, now - state.lastFrame);
    state.lastFrame = now;
    state.unscaledDelta = static_cast<float>(elapsed);
    // Clamped before scaling: a 2 s stall at scale 0.5 gives 1/3 * 0.5, about 0.167 s, by default.
    state.delta = std::min(state.unscaledDelta, state.maximumDelta) * state.scale;
    state.gameTime += state.delta;
    ++state.frameCount;
}

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::RealtimeSinceStartup() { return State().clock->Now() - State().clockStart; }
float Time::TimeScale() { return State().scale; }
// NaN fails the comparison too and becomes 0.
void Time::SetTimeScale(float scale) { State().scale = scale > 0.0f ? scale : 0.0f; }
std::int64_t Time::FrameCount() { return State().frameCount; }

void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDelta = seconds > 0.0f ? seconds : kDefaultMaximumDelta;
}

void Time::Reset() { State() = TimeState{}; }

}  // namespace engine
