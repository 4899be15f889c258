#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A small fixed set of worker threads running posted jobs in order of posting.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    // Runs the jobs still queued, then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Thread-safe. A job that throws is logged; the worker carries on.
    void Post(std::function<void()> job);
    unsigned ThreadCount() const { return static_cast<unsigned>(_workers.size()); }
    // Waits until no job is queued or running; false when that did not happen within the time. For
    // callers that must see background work finished (tests, a benchmark's teardown), not for play.
    bool WaitIdle(std::chrono::milliseconds limit);

    // The pool behind Background(): 2 to 4 workers depending on the cores.
    static ThreadPool& Shared();

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    unsigned _running = 0;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
