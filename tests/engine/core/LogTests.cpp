/*
 * Checks what a log sink receives, on which thread, and how logging behaves under many threads and
 * when a sink logs in turn. Sinks run on the thread that logs, so those fed by several threads
 * guard their data with a mutex. The log levels are static state and are put back after each test.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;
using engine::ScopedLogSink;

namespace {

struct Line {
    std::string message;
    std::string trace;
    LogLevel level;
    std::thread::id thread;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrLevel(LogLevel::Exception); }  // keep the test output readable
    void TearDown() override {
        Log::SetStderrLevel(LogLevel::Info);
        Log::SetStackTraceLevel(LogLevel::Error);
    }
};

}  // namespace

TEST_F(LogTest, ASinkGetsMessageLevelAndTraceOnTheLoggingThread) {
    std::vector<Line> lines;
    std::mutex mutex;
    // Declared after the data it captures, so the sink is removed before that data is destroyed.
    ScopedLogSink sink([&](const std::string& message, const std::string& trace, LogLevel level) {
        std::lock_guard lock(mutex);
        lines.push_back({message, trace, level, std::this_thread::get_id()});
    });
    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        Log::Info("plain");
        Log::Error("serious");
    });
    thread.join();

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "plain");
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    // Traces start at the Error level by default, so the Info line carries none and the Error line
    // does.
    EXPECT_TRUE(lines[0].trace.empty());
    EXPECT_EQ(lines[1].message, "serious");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_FALSE(lines[1].trace.empty());
    EXPECT_EQ(lines[0].thread, worker);
    EXPECT_EQ(lines[1].thread, worker);
}

TEST_F(LogTest, LoggingFromManyThreadsDeliversEveryLine) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::mutex mutex;
    std::vector<int> perThread(kThreads, 0);
    ScopedLogSink sink([&](const std::string& message, const std::string&, LogLevel) {
        std::lock_guard lock(mutex);
        // The message is the number of the sending thread: thread 3 logs "3" 200 times, and slot 3
        // must end at 200.
        ++perThread[std::stoi(message)];
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info(std::to_string(t));
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(perThread, std::vector<int>(kThreads, kLines));
}

TEST_F(LogTest, ASinkThatLogsUnderItsOwnLockDoesNotDeadlockAndItsLineComesAfter) {
    std::mutex sinkLock;  // like a log file writer holding its lock while it handles a line
    std::vector<std::string> received;
    ScopedLogSink sink([&](const std::string& message, const std::string&, LogLevel) {
        std::lock_guard lock(sinkLock);
        received.push_back(message);
        // This runs while sinkLock is held. Delivering the new line from inside this call would
        // enter the sink again and lock the same mutex twice on one thread, so it must wait until
        // the sink returns. It must still arrive before the outer Log::Info returns, since the
        // test checks right after it.
        if (message == "outer") Log::Warning("from the sink");
    });
    Log::Info("outer");
    EXPECT_EQ(received, (std::vector<std::string>{"outer", "from the sink"}));
}
