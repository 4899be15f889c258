#pragma once

#include <functional>

namespace engine {

// Work posted from any thread to be run on the main thread, at the start of the next frame.
class MainThreadQueue {
public:
    // Thread-safe.
    static void Post(std::function<void()> work);
    // Main thread: runs what was posted before this call; work posted meanwhile waits for the next
    // Drain. A throwing job is logged and the rest still run. Called by Scheduler::Tick.
    static void Drain();
    // The main thread is the one that started the program unless BindToCurrentThread said otherwise.
    static bool IsMainThread();
    static void BindToCurrentThread();
    static std::size_t PendingCount();
};

}  // namespace engine
