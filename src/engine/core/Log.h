#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/LogLevel.h"

namespace engine {

// The process-wide log. Every line goes to stderr (unless muted) and to every sink, on the thread
// that logged it. Safe from any thread; a sink may log too: what it logs is delivered after the
// line it is handling, never into the middle of it, so a sink holding its own lock cannot deadlock.
class Log {
public:
    // Receives the message, the stack trace (empty below the trace level) and the level.
    using Sink =
        std::function<void(const std::string& message, const std::string& stackTrace, LogLevel level)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assertion(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not written to stderr (they still reach the sinks). Default: Info.
    static void SetStderrLevel(LogLevel level);
    // Lines at or above this level carry a stack trace. Default: Error.
    static void SetStackTraceLevel(LogLevel level);
};

// Removes its sink when it goes out of scope.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : _id(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(_id); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    int _id;
};

}  // namespace engine
