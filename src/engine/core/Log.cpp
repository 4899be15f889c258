/*
 * Takes a line from any thread, writes it to stderr at once and then hands it to a snapshot of the
 * sinks on the same thread. Thread-local state marks a thread that is already dispatching; what
 * its sinks log is queued and delivered by the outermost Write after the current line. Separate
 * mutexes cover the sink list and stderr, and the two level thresholds are atomics read without a
 * lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/StackTrace.h"

namespace engine {

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Owns copies of its text, since a queued line outlives the string_view passed to Write.
struct Pending {
    LogLevel level;
    std::string message;
    std::string trace;
};

// Lines a sink logs while it runs; delivered by the outermost Write on that thread.
// The cap keeps a sink that logs on every line from looping forever.
constexpr size_t kMaxNestedLines = 64;

struct LogState {
    std::mutex mutex;  // guards sinks only; never held while a sink runs
    std::vector<std::shared_ptr<const SinkEntry>> sinks;
    int nextId = 1;
    std::atomic<int> stderrLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<int> traceLevel{static_cast<int>(LogLevel::Error)};
    std::mutex stderrMutex;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

thread_local bool tDispatching = false;
// Points at the deque on the outermost Write's stack; set only while tDispatching is true.
thread_local std::deque<Pending>* tNested = nullptr;

void WriteStderr(LogState& state, LogLevel level, const std::string& message, const std::string& trace) {
    if (static_cast<int>(level) < state.stderrLevel.load(std::memory_order_relaxed)) return;
    // Held over both writes so that a line and its trace are not split by another thread's line.
    std::lock_guard lock(state.stderrMutex);
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
    if (!trace.empty()) std::fputs(trace.c_str(), stderr);
}

void Dispatch(LogState& state, const Pending& line) {
    std::vector<std::shared_ptr<const SinkEntry>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        // Copying the shared entries lets a sink add or remove sinks while it runs without
        // deadlock. A sink removed meanwhile stays alive and may still get this line.
        snapshot = state.sinks;
    }
    for (const auto& entry : snapshot) {
        try {
            entry->sink(line.message, line.trace, line.level);
        } catch (...) {
            // A failing sink must not take the logging thread down or starve the other sinks.
            WriteStderr(state, LogLevel::Error, "[Log] a log sink threw", {});
        }
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    Pending line{level, std::string(message), {}};
    if (static_cast<int>(level) >= state.traceLevel.load(std::memory_order_relaxed)) {
        // Captured here rather than at delivery, so a queued line carries the stack of the code
        // that logged it.
        line.trace = StackTrace::Capture(2);
    }
    WriteStderr(state, level, line.message, line.trace);

    if (tDispatching) {
        // Past the cap the line is dropped for the sinks, though stderr has already been offered
        // it.
        if (tNested->size() < kMaxNestedLines) tNested->push_back(std::move(line));
        return;
    }

    std::deque<Pending> nested;
    tDispatching = true;
    tNested = &nested;
    Dispatch(state, line);
    size_t delivered = 0;
    // Bounds the total delivered, not just the queue length. A sink that logs one line for each it
    // receives gets the first line and 64 nested ones; the next is still queued when the loop ends
    // and is discarded.
    while (!nested.empty() && delivered < kMaxNestedLines) {
        Pending next = std::move(nested.front());
        nested.pop_front();
        Dispatch(state, next);
        ++delivered;
    }
    // Cleared before nested goes out of scope, so the pointer does not outlive the deque.
    // Exceptions from sinks are caught in Dispatch and do not skip this.
    tNested = nullptr;
    tDispatching = false;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Assertion(std::string_view message) { Write(LogLevel::Assertion, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.sinks.push_back(std::make_shared<const SinkEntry>(SinkEntry{id, std::move(sink)}));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing; ids count upwards and are not handed out again after a
    // removal.
    std::erase_if(state.sinks, [id](const auto& entry) { return entry->id == id; });
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = static_cast<int>(level); }
void Log::SetStackTraceLevel(LogLevel level) { State().traceLevel = static_cast<int>(level); }

}  // namespace engine
