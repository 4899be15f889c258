/*
 * Tracks the frames of a routine and how many scopes are running them, so that stopping can
 * destroy them without pulling one from under a running thread. RoutineScope enters a routine,
 * makes it current on the thread and leaves it again; Resume wraps each continuation in such a
 * scope. Whichever comes last, Stop or the final Leave, starts the destruction, which moves to the
 * main thread if needed.
 */
#include "engine/core/RoutineState.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

namespace engine::detail {

namespace {

thread_local std::shared_ptr<RoutineState> tCurrent;

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<RoutineState>> alive;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // never destroyed: frames may end during exit
    return *registry;
}

}  // namespace

std::shared_ptr<RoutineState> RoutineState::Create() {
    auto routine = std::make_shared<RoutineState>();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Prunes expired entries on each creation, so the registry does not grow with finished
    // routines.
    std::erase_if(registry.alive, [](const auto& weak) { return weak.expired(); });
    registry.alive.push_back(routine);
    return routine;
}

const std::shared_ptr<RoutineState>& RoutineState::Current() { return tCurrent; }

void RoutineState::StopAllAlive() {
    std::vector<std::weak_ptr<RoutineState>> alive;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        // Copied so that Stop runs without the registry lock: it may destroy frames, and a
        // destructor that starts a routine would lock the registry again in Create.
        alive = registry.alive;
    }
    for (const auto& weak : alive) {
        if (auto routine = weak.lock()) routine->Stop();
    }
}

bool RoutineState::IsRunning() const {
    std::lock_guard lock(_mutex);
    return !IsStopped() && !_frames.empty();
}

void RoutineState::Stop() {
    {
        std::lock_guard lock(_mutex);
        // The flag changes under the mutex that guards _active, so either Stop sees a running
        // scope or the last Leave sees the flag. A second Stop returns here.
        if (_stopped.exchange(true, std::memory_order_acq_rel)) return;
        if (_active > 0) return;  // the last thread to leave destroys the frames
    }
    DestroyFramesWhenIdle();
}

void RoutineState::AddFrame(std::coroutine_handle<> frame) {
    std::lock_guard lock(_mutex);
    _frames.push_back(frame);
}

void RoutineState::RemoveFrame(std::coroutine_handle<> frame) {
    std::lock_guard lock(_mutex);
    // Searches from the newest frame. A reverse iterator's base() is one element further on, hence
    // std::next: in A, B, C, a match on B has base() at C, and its successor has base() at B.
    auto found = std::find(_frames.rbegin(), _frames.rend(), frame);
    if (found != _frames.rend()) _frames.erase(std::next(found).base());
}

bool RoutineState::TryEnter() {
    std::lock_guard lock(_mutex);
    if (IsStopped()) return false;
    ++_active;
    return true;
}

void RoutineState::Leave() {
    {
        std::lock_guard lock(_mutex);
        --_active;
        if (_active > 0 || !IsStopped()) return;
    }
    DestroyFramesWhenIdle();
}

void RoutineState::DestroyFramesWhenIdle() {
    if (!MainThreadQueue::IsMainThread()) {
        // The shared reference keeps the routine alive until the main thread drains the queue.
        MainThreadQueue::Post([self = shared_from_this()] { self->DestroyFramesWhenIdle(); });
        return;
    }
    auto keepAlive = shared_from_this();  // the last frame may hold the last reference
    for (;;) {
        std::coroutine_handle<> frame;
        {
            std::lock_guard lock(_mutex);
            if (_active > 0 || _frames.empty()) return;
            frame = _frames.back();  // the innermost first, as a stack unwinds
            _frames.pop_back();
        }
        // Destroyed outside the lock, since destructors of its locals may ask this routine
        // something that takes the mutex. It was popped first, so it cannot be picked twice.
        frame.destroy();
    }
}

// A null routine enters too and makes "no routine" current, so a plain coroutine resumed inside
// another routine does not join it. _routine is declared before _entered, whose initialiser reads
// it.
RoutineScope::RoutineScope(std::shared_ptr<RoutineState> routine)
    : _routine(std::move(routine)), _entered(!_routine || _routine->TryEnter()) {
    if (!_entered) return;
    _previous = std::move(tCurrent);
    tCurrent = _routine;
}

RoutineScope::~RoutineScope() {
    if (!_entered) return;
    // Restored before Leave, which may destroy frames; their destructors then see the outer
    // routine as current.
    tCurrent = std::move(_previous);
    if (_routine) _routine->Leave();
}

void Resume(const Waiter& waiter) {
    RoutineScope scope(waiter.routine);
    if (scope.Entered()) waiter.frame.resume();
}

Waiter CurrentWaiter(std::coroutine_handle<> frame) { return Waiter{frame, RoutineState::Current()}; }

}  // namespace engine::detail
