/*
 * Holds a task's outcome and its waiters behind one mutex. Finish or Abandon sets _done and moves
 * the waiters out under the lock, so that they are resumed outside it.
 */
#include "engine/core/Task.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine::detail {

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    if (_done && _error && !_observed && !_stopped) {
        Log::Error("[Task] Unobserved failure: " + Describe(_error));
    }
}

bool TaskStateBase::IsDone() const {
    std::lock_guard lock(_mutex);
    return _done;
}

bool TaskStateBase::Failed() const {
    std::lock_guard lock(_mutex);
    return _done && _error;
}

// SetError stores the error without locking; the lock in Finish publishes it, so _error is handed
// out only once _done is set.
std::exception_ptr TaskStateBase::TakeError() const {
    std::lock_guard lock(_mutex);
    if (!_done) return nullptr;
    _observed = true;
    return _error;
}

// The check and the push share one lock: a waiter is either in the list that Finish or Abandon
// takes, or gets false. Otherwise it could be added too late and never resume.
bool TaskStateBase::AddWaiter(Waiter waiter) {
    std::lock_guard lock(_mutex);
    if (_done) return false;
    _waiters.push_back(std::move(waiter));
    return true;
}

std::vector<Waiter> TaskStateBase::Finish() {
    std::lock_guard lock(_mutex);
    _done = true;
    return std::move(_waiters);
}

void TaskStateBase::Abandon() {
    std::vector<Waiter> waiters;
    {
        std::lock_guard lock(_mutex);
        // A finished frame also gets here when its promise is destroyed.
        if (_done) return;
        _done = true;
        _stopped = true;
        _error = std::make_exception_ptr(TaskStopped());
        waiters = std::move(_waiters);
    }
    // Awaiters of the stopped routine itself are skipped by Resume; the others learn of it on the
    // main thread rather than from inside the destruction of this frame.
    for (Waiter& waiter : waiters) {
        MainThreadQueue::Post([waiter = std::move(waiter)] { Resume(waiter); });
    }
}

}  // namespace engine::detail
