#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/RoutineState.h"

namespace engine {

// Thrown into whoever awaits a task whose routine was stopped before the task finished.
class TaskStopped : public std::runtime_error {
public:
    TaskStopped() : std::runtime_error("task stopped") {}
};

namespace detail {

// What a task leaves behind, shared by its frame and every Task object naming it.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Logs a failure that nobody looked at.
    ~TaskStateBase();

    bool IsDone() const;
    bool Failed() const;
    // Marks the failure as seen.
    std::exception_ptr TakeError() const;
    // False when already done: the caller continues at once.
    bool AddWaiter(Waiter waiter);

    // Called by the frame: the result (or error) is in place; returns the waiters to resume.
    std::vector<Waiter> Finish();
    void SetError(std::exception_ptr error) { _error = std::move(error); }
    // The frame was destroyed before it finished; awaiters on other routines resume on the main
    // thread with TaskStopped.
    void Abandon();

protected:
    mutable std::mutex _mutex;
    bool _done = false;
    mutable bool _observed = false;
    bool _stopped = false;
    std::exception_ptr _error;
    std::vector<Waiter> _waiters;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

template <typename T>
class TaskPromise;

}  // namespace detail

// A C++20 coroutine that starts at once (hot) and keeps its result in shared state. Dropping the Task
// never cancels the work; only stopping the routine it belongs to does. A coroutine started while a
// routine runs belongs to that routine (see RoutineOwner); otherwise it is on its own.
template <typename T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;  // no task: IsDone() is false, awaiting it throws std::logic_error

    bool Valid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->IsDone(); }
    // Done with an exception (or stopped). Counts as looking at the failure.
    bool Failed() const {
        if (!_state || !_state->Failed()) return false;
        (void)_state->TakeError();
        return true;
    }
    std::exception_ptr Error() const { return _state ? _state->TakeError() : nullptr; }

    // Only when done and not failed; otherwise throws std::logic_error.
    template <typename U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        if (!_state || !_state->IsDone()) throw std::logic_error("Task::Result: the task has not finished");
        if (_state->TakeError()) throw std::logic_error("Task::Result: the task failed");
        return *_state->value;
    }

    // Awaiting resumes the awaiting coroutine on the thread where the task finished, with its result
    // or by rethrowing its exception; a finished task continues at once. Several awaiters may wait.
    auto operator co_await() const noexcept { return Awaiter{_state}; }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        bool await_ready() const noexcept { return !state || state->IsDone(); }
        bool await_suspend(std::coroutine_handle<> frame) {
            return state->AddWaiter(detail::CurrentWaiter(frame));
        }
        T await_resume() const {
            if (!state) throw std::logic_error("co_await on an empty Task");
            if (std::exception_ptr error = state->TakeError()) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };

    std::shared_ptr<detail::TaskState<T>> _state;
};

// Runs `start` (a function returning a Task) outside any routine, so the task it starts belongs to no
// owner and outlives whoever called it: for work that must finish, like a save.
template <typename F>
auto RunDetached(F&& start) -> decltype(start()) {
    detail::RoutineScope outside(nullptr);
    return std::forward<F>(start)();
}

namespace detail {

template <typename T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {
        _routine = RoutineState::Current();
        if (!_routine) _routine = RoutineState::Create();  // a task of its own
    }
    ~TaskPromiseBase() {
        _routine->RemoveFrame(_frame);
        _state->Abandon();  // no-op when it finished
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Registers the frame with its routine and runs it at once, inside that routine.
    struct Start {
        TaskPromiseBase* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> frame) const {
            std::shared_ptr<RoutineState> routine = promise->_routine;
            routine->AddFrame(frame);
            RoutineScope scope(routine);
            if (scope.Entered()) frame.resume();  // may finish and free the frame (and this awaiter)
        }
        void await_resume() const noexcept {}
    };

    // Publishes the result, frees the frame, then resumes the awaiters.
    struct Final {
        TaskPromiseBase* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> frame) const noexcept {
            std::shared_ptr<TaskState<T>> state = promise->_state;
            std::vector<Waiter> waiters = state->Finish();
            frame.destroy();
            for (const Waiter& waiter : waiters) Resume(waiter);
        }
        void await_resume() const noexcept {}
    };

    Start initial_suspend() noexcept { return Start{this}; }
    Final final_suspend() noexcept { return Final{this}; }
    void unhandled_exception() noexcept { _state->SetError(std::current_exception()); }

protected:
    std::coroutine_handle<> _frame;  // set by the derived promise, which knows its handle type
    std::shared_ptr<TaskState<T>> _state;
    std::shared_ptr<RoutineState> _routine;
};

template <typename T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    TaskPromise() { this->_frame = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    Task<T> get_return_object() { return Task<T>(this->_state); }
    template <typename U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { this->_state->value.emplace(std::forward<U>(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    TaskPromise() { _frame = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    Task<void> get_return_object() { return Task<void>(this->_state); }
    void return_void() noexcept {}
};

}  // namespace detail

}  // namespace engine
