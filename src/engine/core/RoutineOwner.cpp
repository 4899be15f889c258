#include "engine/core/RoutineOwner.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

RoutineOwner::~RoutineOwner() { StopAll(); }

RoutineHandle RoutineOwner::Start(std::function<Task<>()> body) {
    std::erase_if(_routines, [](const auto& weak) {
        auto routine = weak.lock();
        return !routine || !routine->IsRunning();
    });
    if (!body) {
        Log::Error("[RoutineOwner] Start called without a routine");
        return {};
    }
    auto routine = detail::RoutineState::Create();
    _routines.push_back(routine);
    // A lambda coroutine reads its captures from the closure, so the closure must live as long as the
    // routine, not just this call.
    auto closure = std::make_shared<std::function<Task<>()>>(std::move(body));
    routine->KeepAlive(closure);
    detail::RoutineScope scope(routine);
    try {
        Task<> task = (*closure)();  // runs up to its first wait; the routine keeps its frames
    } catch (const std::exception& error) {
        // Only a body that is not itself a coroutine can throw here.
        Log::Error(std::string("[RoutineOwner] A routine threw before it started: ") + error.what());
    } catch (...) {
        Log::Error("[RoutineOwner] A routine threw before it started");
    }
    return RoutineHandle(routine);
}

void RoutineOwner::StopAll() {
    std::vector<std::weak_ptr<detail::RoutineState>> routines;
    routines.swap(_routines);  // a routine stopped here may start or stop others through this owner
    for (const auto& weak : routines) {
        if (auto routine = weak.lock()) routine->Stop();
    }
}

std::size_t RoutineOwner::RunningCount() const {
    std::size_t count = 0;
    for (const auto& weak : _routines) {
        auto routine = weak.lock();
        if (routine && routine->IsRunning()) ++count;
    }
    return count;
}

}  // namespace engine
