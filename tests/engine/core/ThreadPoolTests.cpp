/*
 * Checks that a pool runs everything it is given. Its destructor finishes the queued jobs, a
 * throwing job does not stop later ones, and WaitIdle() tells a busy pool from an idle one. Jobs
 * run on other threads, so what they share with a test is atomic or behind a mutex, and results
 * are read once the pool is gone or idle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"

using engine::ThreadPool;

TEST(ThreadPool, RunsEveryJobPostedFromManyThreadsBeforeItIsDestroyed) {
    std::atomic<int> ran = 0;
    {
        ThreadPool pool(3);
        std::vector<std::thread> posters;
        // 4 threads with 250 jobs each give the 1000 expected below. They are joined inside the
        // block because Post() needs a living pool.
        for (int t = 0; t < 4; ++t) {
            posters.emplace_back([&] {
                for (int i = 0; i < 250; ++i) pool.Post([&] { ++ran; });
            });
        }
        for (std::thread& poster : posters) poster.join();
    }
    EXPECT_EQ(ran.load(), 1000);
}

TEST(ThreadPool, AThrowingJobIsLoggedAndTheWorkerCarriesOn) {
    std::vector<std::string> errors;
    std::mutex errorsMutex;
    engine::ScopedLogSink sink([&](const std::string& message, const std::string&, engine::LogLevel level) {
        std::lock_guard lock(errorsMutex);
        if (level == engine::LogLevel::Error) errors.push_back(message);
    });
    std::atomic<bool> ranAfter = false;
    {
        // With a single worker, the second job waits behind the one that throws.
        ThreadPool pool(1);
        pool.Post([] { throw std::runtime_error("job failed"); });
        pool.Post([&] { ranAfter = true; });
    }
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(errors, (std::vector<std::string>{"[ThreadPool] A background job threw: job failed"}));
}

TEST(ThreadPool, TheSharedPoolHasTwoToFourWorkers) {
    EXPECT_GE(ThreadPool::Shared().ThreadCount(), 2u);
    EXPECT_LE(ThreadPool::Shared().ThreadCount(), 4u);
}

TEST(ThreadPool, WaitIdleReturnsOnceEveryQueuedAndRunningJobHasFinished) {
    ThreadPool pool(2);
    std::atomic<int> done{0};
    std::atomic<bool> release{false};
    for (int i = 0; i < 6; ++i) {
        pool.Post([&] {
            while (!release) std::this_thread::yield();
            ++done;
        });
    }
    // Two workers spin on two jobs and the other four stay queued, so this wait has to time out.
    EXPECT_FALSE(pool.WaitIdle(std::chrono::milliseconds(20))) << "the jobs are held";
    release = true;
    EXPECT_TRUE(pool.WaitIdle(std::chrono::seconds(30)));
    EXPECT_EQ(done, 6);
    EXPECT_TRUE(pool.WaitIdle(std::chrono::milliseconds(0))) << "an idle pool answers at once";
}
