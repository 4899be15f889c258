/*
 * Checks that LogRing returns its lines oldest first, before and after it wraps round, and that it
 * can be filled again after Clear.
 */
#include <gtest/gtest.h>

#include "diagnostics/LogCollector.h"
#include "diagnostics/LogRing.h"

TEST(LogRingTest, TheLineAfterAFullRingDropsTheOldest) {
    LogRing ring(LogCollector::MaxLogEntries);
    // One push more than the 10000 the ring holds drops "1", so index 0 holds "2" and index i
    // holds i + 2.
    for (int i = 1; i <= 10001; ++i) ring.Push(std::to_string(i));
    const std::vector<std::string> lines = ring.Lines();
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines.front(), "2");
    EXPECT_EQ(lines.back(), "10001");
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], std::to_string(i + 2));
}

TEST(LogRingTest, APartlyFilledRingKeepsItsOrderAndClears) {
    LogRing ring(3);
    ring.Push("a");
    ring.Push("b");
    EXPECT_EQ(ring.Lines(), (std::vector<std::string>{"a", "b"}));
    // "c" fills the ring of three; "d" then pushes out "a" and "e" pushes out "b", leaving c, d,
    // e.
    ring.Push("c");
    ring.Push("d");
    ring.Push("e");
    EXPECT_EQ(ring.Lines(), (std::vector<std::string>{"c", "d", "e"}));
    ring.Clear();
    EXPECT_TRUE(ring.Lines().empty());
    // A push after Clear must start a fresh sequence, with none of the old lines coming back.
    ring.Push("f");
    EXPECT_EQ(ring.Lines(), (std::vector<std::string>{"f"}));
}
