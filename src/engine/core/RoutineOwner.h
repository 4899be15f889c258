#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"

namespace engine {

// The lifetime of whoever starts routines (a component, a service): destroying it stops them all.
//
// A stopped routine never runs again: its suspended frames are destroyed (locals' destructors run) on
// the main thread, at once when none of them is running, else as soon as the thread running one leaves
// it. A routine inside Background() when stopped is destroyed once it comes back. Stopping does not
// cancel a task it awaited that it did not start; whoever else awaits one of its own tasks gets
// TaskStopped.
class RoutineOwner {
public:
    RoutineOwner() = default;
    ~RoutineOwner();
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

    // Runs body() at once as a new routine of this owner; every coroutine started while it runs
    // (awaited child tasks included) belongs to the same routine.
    RoutineHandle Start(std::function<Task<>()> body);
    void StopAll();
    // Routines of this owner still running.
    std::size_t RunningCount() const;

private:
    std::vector<std::weak_ptr<detail::RoutineState>> _routines;
};

}  // namespace engine
