/*
 * Holds suspended coroutines in a list and resumes those that are due once per Tick. Each entry
 * records the frame number in which its wait began, and that number must be older than the current
 * one before the entry is considered. BeginFrame may advance the number ahead of Tick; without it,
 * Tick advances it itself. Stopped routines' entries are skipped and dropped, not resumed.
 */
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

enum class WaitKind { NextFrame, GameTime, Realtime, Condition };

struct Entry {
    detail::Waiter waiter;
    WaitKind kind;
    double until = 0.0;
    std::function<bool()> condition;
    std::exception_ptr* error = nullptr;  // in the awaiting frame; touched only while it lives
    std::uint64_t frame = 0;              // the frame in which the wait began
};

struct SchedulerState {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t frame = 1;
    bool frameBegun = false;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState();  // never destroyed: workers may wait during exit
    return *state;
}

// A waiter without a routine cannot be stopped this way.
bool Stopped(const detail::Waiter& waiter) { return waiter.routine && waiter.routine->IsStopped(); }

void Add(Entry entry) {
    SchedulerState& state = State();
    std::lock_guard lock(state.mutex);
    // Stamped under the lock, so the number matches the frame in which the entry joins the list.
    entry.frame = state.frame;
    state.entries.push_back(std::move(entry));
}

// Whether the entry is due now. A condition runs inside its routine, as the routine's own code would.
bool IsDue(Entry& entry, double gameTime) {
    switch (entry.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return gameTime >= entry.until;
        case WaitKind::Realtime:
            return Time::RealtimeSinceStartup() >= entry.until;
        case WaitKind::Condition: {
            // Entering also delays destruction of the frame that entry.error points into, should
            // the condition stop its own routine.
            detail::RoutineScope scope(entry.waiter.routine);
            if (!scope.Entered()) return false;
            try {
                return entry.condition();
            } catch (...) {
                *entry.error = std::current_exception();
                // Counts as due, so that the frame resumes and await_resume rethrows the stored
                // exception.
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void Scheduler::BeginFrame() {
    SchedulerState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.frame;
    state.frameBegun = true;
}

void Scheduler::Tick() {
    // Comes before the entries are taken, so waits begun by posted work are part of this batch.
    MainThreadQueue::Drain();

    SchedulerState& state = State();
    std::vector<Entry> batch;
    std::uint64_t currentFrame = 0;
    {
        std::lock_guard lock(state.mutex);
        // Keeps one step per frame whether or not BeginFrame was called: from frame 1, either
        // route gives 2.
        if (!state.frameBegun) ++state.frame;
        state.frameBegun = false;
        currentFrame = state.frame;
        // Resumed code may begin new waits, which Add puts in the emptied list; the loop's batch
        // is not modified and the mutex is free.
        batch.swap(state.entries);
    }
    // Read once, so the game-time waits of a Tick are judged against the same moment; real time is
    // read anew per entry.
    const double gameTime = Time::GameTime();
    std::vector<Entry> waiting;
    for (Entry& entry : batch) {
        // Earlier entries may have stopped this routine: check right before touching it.
        if (Stopped(entry.waiter)) continue;
        // A wait begun after BeginFrame moved to frame 2 is stamped 2, and Tick keeps 2, so it
        // stays until frame 3. One stamped 1 can be due now.
        if (entry.frame < currentFrame && IsDue(entry, gameTime)) {
            detail::Resume(entry.waiter);
        } else if (!Stopped(entry.waiter)) {
            waiting.push_back(std::move(entry));
        }
    }
    std::lock_guard lock(state.mutex);
    // The ones still waiting keep their place ahead of the waits begun during this Tick.
    state.entries.insert(state.entries.begin(), std::make_move_iterator(waiting.begin()),
                         std::make_move_iterator(waiting.end()));
}

// Stops the routines first, so that work run by the final Drain cannot resume them.
void Scheduler::Reset() {
    detail::RoutineState::StopAllAlive();
    // Declared outside the locked block, so conditions and routine references are released after
    // the mutex, as their destructors may run other code.
    std::vector<Entry> dropped;
    {
        SchedulerState& state = State();
        std::lock_guard lock(state.mutex);
        dropped.swap(state.entries);
    }
    // Also carries out frame destruction that other threads have posted by now.
    MainThreadQueue::Drain();
}

std::size_t Scheduler::PendingCount() {
    SchedulerState& state = State();
    std::lock_guard lock(state.mutex);
    std::size_t count = 0;
    for (const Entry& entry : state.entries) {
        // Entries of stopped routines stay listed until the next Tick, so they are left out here.
        if (!Stopped(entry.waiter)) ++count;
    }
    return count;
}

void Scheduler::WaitNextFrame(std::coroutine_handle<> frame) {
    // CurrentWaiter reads a thread-local, so this must run on the thread that is suspending the
    // frame.
    Add(Entry{detail::CurrentWaiter(frame), WaitKind::NextFrame, 0.0, {}, nullptr});
}

void Scheduler::WaitSeconds(std::coroutine_handle<> frame, double until, bool realtime) {
    Add(Entry{detail::CurrentWaiter(frame),
              realtime ? WaitKind::Realtime : WaitKind::GameTime,
              until,
              {},
              nullptr});
}

void Scheduler::WaitUntil(std::coroutine_handle<> frame, std::function<bool()> condition,
                          std::exception_ptr* error) {
    Add(Entry{detail::CurrentWaiter(frame), WaitKind::Condition, 0.0, std::move(condition), error});
}

}  // namespace engine
