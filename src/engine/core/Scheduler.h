#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>

namespace engine {

// The main-thread scheduler of routines waiting for a frame, a time or a condition.
class Scheduler {
public:
    // Main thread, at the start of every frame (the frame loop calls it after Time::BeginFrame). Waits
    // begun during a frame are looked at from the next frame's Tick on, so a routine started in Update
    // that waits for the next frame really waits for it. Without BeginFrame (tests driving Tick alone)
    // every Tick counts as a new frame.
    static void BeginFrame();
    // Main thread, once per frame: runs MainThreadQueue::Drain(), then resumes the waiters that are due.
    static void Tick();
    // Tests: stops every routine still alive, drops every waiter, runs what the main-thread queue holds.
    static void Reset();
    // Waiters whose routine has not been stopped.
    static std::size_t PendingCount();

    // Used by the awaitables (main thread).
    static void WaitNextFrame(std::coroutine_handle<> frame);
    static void WaitSeconds(std::coroutine_handle<> frame, double until, bool realtime);
    static void WaitUntil(std::coroutine_handle<> frame, std::function<bool()> condition,
                          std::exception_ptr* error);
};

}  // namespace engine
