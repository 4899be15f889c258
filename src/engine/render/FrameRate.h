#pragma once

#include <functional>

namespace engine {

// How fast frames come: a target rate the frame loop holds by sleeping out the rest of each frame,
// and the vertical sync setting the window applies. The game sets both once at start-up ("30 frames
// per second with vertical sync off" saves battery on phones); the frame loop calls
// WaitForNextFrame after presenting each frame. Static, main thread.
//
// With vertical sync on the swap paces the frames and the target rate is not applied, as on the
// phones. A frame that runs late is not made up for by shorter ones afterwards: the schedule starts
// again from the late frame.
class FrameRate {
public:
    static constexpr int kUncapped = -1;

    // Frames per second, or kUncapped (-1). Zero and other negative numbers are logged and mean
    // uncapped. Default: uncapped.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // 0 = off, 1 = wait for every vertical blank; larger counts are treated as 1 (one blank is what
    // GLES swap control offers everywhere). Negative counts are logged and mean off. Default: 0.
    static void SetVSyncCount(int count);
    static int VSyncCount();

    // Sleeps until the next frame is due; returns at once when uncapped or under vertical sync.
    static void WaitForNextFrame();

    // Tests: a clock (seconds, monotonic) and a sleeper to use instead of the real ones. Empty
    // functions put the real ones back.
    static void SetTiming(std::function<double()> now, std::function<void(double seconds)> sleep);
    // Tests: default settings, real timing, schedule forgotten.
    static void Reset();
};

}  // namespace engine
