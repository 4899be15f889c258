/*
 * Collects jobs from any thread under a mutex and runs them in posting order when Drain is called.
 * It also remembers which thread counts as the main one, under a second mutex, so asking for it
 * does not wait on the queue.
 */
#include "engine/core/MainThreadQueue.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct QueueState {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    std::mutex threadMutex;
    // Takes the thread that first calls State(), which is why State() is forced during static
    // initialisation below.
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueState& State() {
    static QueueState* state = new QueueState();  // never destroyed: workers may post during exit
    return *state;
}

// Binds the thread that starts the program before any worker can ask.
[[maybe_unused]] const bool kBoundAtStart = (State(), true);

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    // An empty function would throw when called in Drain, so it is not queued.
    if (!work) return;
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    QueueState& state = State();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        // Swapping empties the queue under a short lock, and the jobs then run unlocked. A job may
        // therefore call Post, which takes the same non-recursive mutex.
        batch.swap(state.work);
    }
    for (std::function<void()>& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("[MainThreadQueue] Posted work threw: ") + error.what());
        } catch (...) {
            Log::Error("[MainThreadQueue] Posted work threw an unknown exception");
        }
    }
}

bool MainThreadQueue::IsMainThread() {
    QueueState& state = State();
    std::lock_guard lock(state.threadMutex);
    return state.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::BindToCurrentThread() {
    QueueState& state = State();
    std::lock_guard lock(state.threadMutex);
    state.mainThread = std::this_thread::get_id();
}

// Jobs already taken by a running Drain are no longer counted.
std::size_t MainThreadQueue::PendingCount() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.work.size();
}

}  // namespace engine
