#include <gtest/gtest.h>

#include <string>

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
