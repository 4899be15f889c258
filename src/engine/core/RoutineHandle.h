#pragma once

#include <memory>

namespace engine {

namespace detail {
class RoutineState;
}

// A weak name for a started routine: tells whether it still runs and can stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;  // names no routine
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> routine) : _routine(std::move(routine)) {}

    // Not stopped and not finished (coroutines it started count as part of it).
    bool IsRunning() const;
    // The routine never runs again; see RoutineOwner for when its frames are destroyed.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<detail::RoutineState> _routine;
};

}  // namespace engine
