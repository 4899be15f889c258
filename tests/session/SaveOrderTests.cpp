#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "session/SaveOrder.h"

TEST(SaveOrderTest, AnOlderTicketArrivingAfterANewerOneIsDropped) {
    const std::string key = "SaveOrderTest_older";
    const SaveOrder::Ticket older = SaveOrder::Reserve(key);
    const SaveOrder::Ticket newer = SaveOrder::Reserve(key);
    std::string written;
    EXPECT_EQ(SaveOrder::CarryOut(key, newer, [&] { return written = "newer", true; }),
              SaveOrder::Outcome::Done);
    EXPECT_EQ(SaveOrder::CarryOut(key, older, [&] { return written = "older", true; }),
              SaveOrder::Outcome::Superseded);
    EXPECT_EQ(written, "newer");
}

TEST(SaveOrderTest, KeysAreOrderedSeparatelyAndFailuresAreReported) {
    const SaveOrder::Ticket a = SaveOrder::Reserve("SaveOrderTest_a");
    const SaveOrder::Ticket b = SaveOrder::Reserve("SaveOrderTest_b");
    EXPECT_EQ(SaveOrder::CarryOut("SaveOrderTest_b", b, [] { return true; }), SaveOrder::Outcome::Done);
    EXPECT_EQ(SaveOrder::CarryOut("SaveOrderTest_a", a, [] { return false; }), SaveOrder::Outcome::Failed);
}

TEST(SaveOrderTest, TicketsCarriedOutOnManyThreadsNeverGoBackwards) {
    // Workers carry out the tickets of two keys in whatever order they get to them, as the save
    // workers do; per key, what is written only ever moves forward and ends with the newest ticket.
    constexpr int kTickets = 200;
    const std::string keys[] = {"SaveOrderTest_threads_a", "SaveOrderTest_threads_b"};
    std::vector<std::pair<int, SaveOrder::Ticket>> work;
    for (int i = 0; i < kTickets; ++i) work.emplace_back(i % 2, SaveOrder::Reserve(keys[i % 2]));
    SaveOrder::Ticket written[2] = {0, 0};  // guarded by the save lock CarryOut holds
    bool backwards = false;
    // A fixed shuffle, so that older tickets often arrive after newer ones.
    std::vector<std::size_t> order(work.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < work.size(); i = next++) {
                const auto& [key, ticket] = work[order[i]];
                SaveOrder::CarryOut(keys[key], ticket, [&, key = key, ticket = ticket] {
                    backwards = backwards || ticket < written[key];
                    written[key] = ticket;
                    return true;
                });
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_FALSE(backwards);
    EXPECT_EQ(written[0], work[kTickets - 2].second);
    EXPECT_EQ(written[1], work[kTickets - 1].second);
}
