/*
 * Parks a coroutine by handing its frame to whoever will resume it: the Scheduler for frame, time
 * and condition waits, the main-thread queue or the shared pool for thread switches.
 */
#include "engine/core/Awaitables.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"

namespace engine {

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> frame) const { Scheduler::WaitNextFrame(frame); }

void SecondsAwaiter::await_suspend(std::coroutine_handle<> frame) const {
    // The deadline is absolute and on the clock it is later compared with: a delay of 2 begun at
    // game time 10 is due at 12.
    const double start = realtime ? Time::RealtimeSinceStartup() : Time::GameTime();
    Scheduler::WaitSeconds(frame, start + delay, realtime);
}

// An empty condition counts as met, so it does not suspend and is not called.
bool WaitUntilAwaiter::await_ready() { return !condition || condition(); }

void WaitUntilAwaiter::await_suspend(std::coroutine_handle<> frame) {
    // The awaiter lives in the suspended frame, so the address of error stays valid until
    // await_resume reads it.
    Scheduler::WaitUntil(frame, std::move(condition), &error);
}

void WaitUntilAwaiter::await_resume() const {
    if (error) std::rethrow_exception(error);
}

bool MainThreadAwaiter::await_ready() const noexcept { return MainThreadQueue::IsMainThread(); }

void MainThreadAwaiter::await_suspend(std::coroutine_handle<> frame) const {
    MainThreadQueue::Post([waiter = detail::CurrentWaiter(frame)] { detail::Resume(waiter); });
}

void BackgroundAwaiter::await_suspend(std::coroutine_handle<> frame) const {
    ThreadPool::Shared().Post([waiter = detail::CurrentWaiter(frame)] { detail::Resume(waiter); });
}

}  // namespace engine
