/*
 * Checks a random source that is shared through static calls and takes no seed, so the tests look
 * at ranges, spread and thread use rather than at exact values. Bounds are wide enough that chance
 * alone practically never fails them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "engine/random/UnseededRandom.h"

using engine::UnseededRandom;

TEST(UnseededRandom, DrawsStayInTheHalfOpenRangeAndReachEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = UnseededRandom::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // Seven values, -3 to 3; the upper bound 4 is excluded.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(UnseededRandom, EmptyOrInvertedRangesAnswerTheMinimum) {
    EXPECT_EQ(UnseededRandom::Range(5, 5), 5);
    EXPECT_EQ(UnseededRandom::Range(5, 6), 5);
    // An inverted range answers its first argument here, whereas Pcg32 throws for one.
    EXPECT_EQ(UnseededRandom::Range(9, 2), 9);
}

TEST(UnseededRandom, TheWholeIntRangeWorks) {
    for (int i = 0; i < 100; ++i) {
        // The width does not fit an int, so a plain subtraction would overflow.
        int value = UnseededRandom::Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
    }
}

TEST(UnseededRandom, NewSeedsReachBothSignsAndRarelyRepeat) {
    std::set<std::int32_t> seeds;
    bool negative = false, positive = false;
    for (int i = 0; i < 256; ++i) {
        const std::int32_t seed = UnseededRandom::NewSeed();
        negative = negative || seed < 0;
        positive = positive || seed > 0;
        seeds.insert(seed);
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    EXPECT_GE(seeds.size(), 250u);  // 256 draws from 2^32 values: a repeat or two at most
}

TEST(UnseededRandom, CanBeUsedFromManyThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can add to its own element
    // without a lock.
    std::vector<int> sums(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop changes it while the threads run.
        threads.emplace_back([&sums, t] {
            for (int i = 0; i < 1000; ++i) sums[t] += UnseededRandom::Range(0, 2);
        });
    }
    // The sums may be read only after every thread has finished.
    for (auto& thread : threads) thread.join();
    for (int sum : sums) {
        // A sum of 0 or 1000 would mean that one thread drew the same value a thousand times.
        EXPECT_GT(sum, 0);
        EXPECT_LT(sum, 1000);
    }
}
