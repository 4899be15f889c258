/*
 * Paces the frame loop against a schedule of due times kept in one shared Pacing value.
 * WaitForNextFrame starts the schedule on its first paced call, sleeps on later ones until the due
 * time, and does nothing while uncapped or under vertical sync. Changing the rate, the sync or the
 * clock drops the schedule, so the next call starts a new one.
 */
#include "engine/render/FrameRate.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The steady clock does not jump when the system time is changed.
double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealSleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct Pacing {
    int targetFrameRate = FrameRate::kUncapped;
    int vSyncCount = 0;
    std::function<double()> now = SteadyNow;
    std::function<void(double)> sleep = RealSleep;
    bool scheduled = false;
    // Means something only while scheduled is true.
    double nextFrameAt = 0.0;
};

Pacing& State() {
    static Pacing pacing;
    return pacing;
}

}  // namespace

void FrameRate::SetTargetFrameRate(int framesPerSecond) {
    Pacing& state = State();
    if (framesPerSecond <= 0 && framesPerSecond != kUncapped) {
        Log::Warning("[FrameRate] Target of " + std::to_string(framesPerSecond) +
                     " frames per second is not a rate; running uncapped");
        framesPerSecond = kUncapped;
    }
    // Setting the same rate again leaves the running schedule alone.
    if (framesPerSecond != state.targetFrameRate) state.scheduled = false;
    state.targetFrameRate = framesPerSecond;
}

int FrameRate::TargetFrameRate() { return State().targetFrameRate; }

void FrameRate::SetVSyncCount(int count) {
    if (count < 0) {
        Log::Warning("[FrameRate] Vertical sync count " + std::to_string(count) + " is negative; sync off");
        count = 0;
    }
    State().vSyncCount = count > 1 ? 1 : count;
    State().scheduled = false;
}

int FrameRate::VSyncCount() { return State().vSyncCount; }

void FrameRate::WaitForNextFrame() {
    Pacing& state = State();
    if (state.targetFrameRate == kUncapped || state.vSyncCount > 0) {
        state.scheduled = false;
        return;
    }
    const double period = 1.0 / state.targetFrameRate;
    const double now = state.now();
    if (!state.scheduled) {
        // The first paced frame: the one just presented started the schedule.
        state.scheduled = true;
        state.nextFrameAt = now + period;
        return;
    }
    if (now < state.nextFrameAt) {
        state.sleep(state.nextFrameAt - now);
        // Counted from the due time, not the waking time, so oversleeping does not add up: at 50
        // frames per second, a frame due at 1.00 that wakes at 1.003 is followed by one due at
        // 1.02.
        state.nextFrameAt += period;
    } else {
        state.nextFrameAt = now + period;
    }
}

void FrameRate::SetTiming(std::function<double()> now, std::function<void(double seconds)> sleep) {
    Pacing& state = State();
    state.now = now ? std::move(now) : std::function<double()>(SteadyNow);
    state.sleep = sleep ? std::move(sleep) : std::function<void(double)>(RealSleep);
    // A due time read from the old clock has no meaning on the new one.
    state.scheduled = false;
}

void FrameRate::Reset() { State() = Pacing{}; }

}  // namespace engine
