/*
 * Checks the queue that carries work from other threads to the main thread. Posting only stores
 * the work; it runs when the main thread calls Drain, which takes what was queued by then and
 * survives work that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "support/LogRecorder.h"

using engine::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The queue is static, so work left by an earlier test is run off before this one starts
    // counting.
    void SetUp() override { MainThreadQueue::Drain(); }
};

TEST_F(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInPostingOrderPerThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> seen[2];
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < 2; ++t) {
        posters.emplace_back([&, t] {
            EXPECT_FALSE(MainThreadQueue::IsMainThread());
            for (int i = 0; i < 100; ++i) {
                MainThreadQueue::Post([&, t, i] {
                    // The shared results need no lock, because posted work runs one piece after
                    // another inside Drain.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (std::thread& poster : posters) poster.join();
    EXPECT_TRUE(seen[0].empty());
    MainThreadQueue::Drain();
    EXPECT_TRUE(allOnMain);
    for (const auto& values : seen) {
        ASSERT_EQ(values.size(), 100u);
        // Order is promised only within one posting thread, so each thread's numbers are checked
        // alone and their interleaving is left open.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    MainThreadQueue::Post([&] {
        ++runs;
        // If this ran in the same drain, work that posts itself again could keep Drain from ever
        // returning.
        MainThreadQueue::Post([&] { ++runs; });
    });
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 1);
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, ThrowingWorkIsLoggedAndTheRestStillRuns) {
    test_support::LogRecorder logged;
    bool ranAfter = false;
    MainThreadQueue::Post([] { throw std::runtime_error("bad"); });
    MainThreadQueue::Post([&] { ranAfter = true; });
    MainThreadQueue::Drain();
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(logged.At(engine::LogLevel::Error),
              (std::vector<std::string>{"[MainThreadQueue] Posted work threw: bad"}));
}
