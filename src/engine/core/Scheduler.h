#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>

namespace engine {

// The main-thread scheduler of routines waiting for a frame, a time or a condition.
class Scheduler {
public:
    // Main thread, once per frame after Time::BeginFrame: runs MainThreadQueue::Drain(), then resumes
    // the waiters that are due. Waits begun during a Tick are looked at from the next Tick on.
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
