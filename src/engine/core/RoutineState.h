#pragma once

#include <atomic>
#include <coroutine>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {

// One routine: a coroutine and every coroutine started while it runs, stopped as one. It counts the
// threads running its frames so a stopped routine's frames are destroyed only when none of them is on a
// stack, and always on the main thread.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    // A new routine, known to Scheduler::Reset.
    static std::shared_ptr<RoutineState> Create();
    // The routine whose frame runs on this thread (null outside any).
    static const std::shared_ptr<RoutineState>& Current();
    // Stops every routine still alive (tests).
    static void StopAllAlive();

    bool IsStopped() const { return _stopped.load(std::memory_order_acquire); }
    // Not stopped and some frame of it has not finished.
    bool IsRunning() const;
    // Never runs a frame again; frames not on a stack are destroyed now (main thread) or posted to the
    // main thread, the others once their thread leaves them.
    void Stop();

    // Keeps what the routine's frames may point into (the closure that started it) while it lives.
    void KeepAlive(std::shared_ptr<void> object) { _keepAlive = std::move(object); }

    void AddFrame(std::coroutine_handle<> frame);
    void RemoveFrame(std::coroutine_handle<> frame);

    // Enter fails once stopped; every successful Enter is paired with a Leave.
    bool TryEnter();
    void Leave();

private:
    void DestroyFramesWhenIdle();

    mutable std::mutex _mutex;
    std::vector<std::coroutine_handle<>> _frames;  // in creation order
    int _active = 0;                               // threads inside a frame of this routine
    std::atomic<bool> _stopped{false};
    std::shared_ptr<void> _keepAlive;
};

// Makes `routine` the current one on this thread for its lifetime and counts this thread as running
// it. `Entered()` is false when the routine was already stopped: then nothing may run.
class RoutineScope {
public:
    explicit RoutineScope(std::shared_ptr<RoutineState> routine);
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;
    bool Entered() const { return _entered; }

private:
    std::shared_ptr<RoutineState> _routine;
    std::shared_ptr<RoutineState> _previous;
    bool _entered;
};

// A suspended frame and the routine it belongs to.
struct Waiter {
    std::coroutine_handle<> frame;
    std::shared_ptr<RoutineState> routine;
};

// Resumes the frame unless its routine was stopped (then the frame is gone or about to be).
void Resume(const Waiter& waiter);

// A waiter for the frame suspending now on this thread.
Waiter CurrentWaiter(std::coroutine_handle<> frame);

}  // namespace engine::detail
