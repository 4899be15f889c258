/*
 * Runs posted jobs on worker threads that share one locked queue. Post adds a job and wakes one
 * worker, which takes it from the front and runs it with the mutex released. _running counts the
 * jobs taken but not yet finished, which lets WaitIdle tell an empty queue from finished work.
 */
#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

ThreadPool::ThreadPool(unsigned threads) {
    threads = std::max(1u, threads);
    _workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

void ThreadPool::Post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping, and nothing left to run
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Counted under the lock that dequeues the job, so WaitIdle cannot see it as neither
            // queued nor running.
            ++_running;
        }
        // An exception leaving a thread's function would end the process.
        try {
            job();
        } catch (const std::exception& error) {
            Log::Error(std::string("[ThreadPool] A background job threw: ") + error.what());
        } catch (...) {
            Log::Error("[ThreadPool] A background job threw an unknown exception");
        }
        job = nullptr;  // what the job holds goes before it counts as done
        std::lock_guard lock(_mutex);
        --_running;
        if (_running == 0 && _jobs.empty()) _idle.notify_all();
    }
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, limit, [this] { return _running == 0 && _jobs.empty(); });
}

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may return 0 when unknown: that clamps to 3 and gives 2 workers, while
    // 8 cores clamp to 5 and give 4.
    static ThreadPool pool(std::clamp(std::thread::hardware_concurrency(), 3u, 5u) - 1u);
    return pool;
}

}  // namespace engine
