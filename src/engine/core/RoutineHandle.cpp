/*
 * Reaches the routine through a weak pointer, so a handle does not keep it alive; once it is gone,
 * it reads as not running and Stop does nothing.
 */
#include "engine/core/RoutineHandle.h"

#include "engine/core/RoutineState.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto routine = _routine.lock();
    return routine && routine->IsRunning();
}

void RoutineHandle::Stop() {
    if (auto routine = _routine.lock()) routine->Stop();
}

}  // namespace engine
