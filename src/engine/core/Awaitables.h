#pragma once

#include <coroutine>
#include <exception>
#include <functional>

namespace engine {

// NextFrame, Seconds, SecondsRealtime and WaitUntil always resume on the main thread (in Scheduler::Tick);
// await them there, since they read the main-thread frame time. MainThread and Background may be awaited
// anywhere.

// Resumes in the next Scheduler::Tick, i.e. the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

// Resumes at the first Tick at which the chosen time has reached the start of the wait plus the delay.
// A delay of zero or less still waits one frame.
struct SecondsAwaiter {
    double delay;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

// Resumes in the first Tick in which the condition holds; checked once when awaited first. A throwing
// condition resumes the awaiting coroutine with its exception.
struct WaitUntilAwaiter {
    std::function<bool()> condition;
    std::exception_ptr error;
    bool await_ready();
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const;
};

// Continues on the main thread: at once when already there, else at the next MainThreadQueue::Drain.
struct MainThreadAwaiter {
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

// Continues on a worker of ThreadPool::Shared().
struct BackgroundAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() { return {}; }
// Scaled game time (Time::GameTime).
inline SecondsAwaiter Seconds(float seconds) { return {seconds, false}; }
// Clock time (Time::RealtimeSinceStartup), unaffected by the time scale.
inline SecondsAwaiter SecondsRealtime(float seconds) { return {seconds, true}; }
inline WaitUntilAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition), nullptr}; }
inline MainThreadAwaiter MainThread() { return {}; }
inline BackgroundAwaiter Background() { return {}; }

}  // namespace engine
