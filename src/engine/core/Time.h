#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// Frame time of the game, advanced once per frame by the frame loop. Main thread only.
class Time {
public:
    // Replaces the clock (default: a SteadyClock); realtime counts from this moment.
    static void SetClock(std::shared_ptr<Clock> clock);
    // Called once per frame by the frame loop: reads the clock, updates the deltas, counts the frame.
    static void BeginFrame();

    // Scaled seconds of the current frame (clamped to the maximum delta first).
    static float DeltaTime();
    // Clock seconds of the current frame, neither scaled nor clamped.
    static float UnscaledDeltaTime();
    // Scaled seconds since start: the sum of the scaled deltas.
    static double GameTime();
    // Clock seconds since the clock was set, read live.
    static double RealtimeSinceStartup();

    static float TimeScale();
    // Negative scales are treated as 0 (time never runs backwards).
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    // A frame longer than this counts as this long, so a stall does not jump the game. Default 1/3 s.
    static void SetMaximumDeltaTime(float seconds);

    // Tests: back to frame 0, game time 0, scale 1, default maximum delta, a fresh steady clock.
    static void Reset();
};

}  // namespace engine
