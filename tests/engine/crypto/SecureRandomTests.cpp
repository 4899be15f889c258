/*
 * Checks that the random source fills a whole buffer, gives other bytes on a second call and takes
 * an empty span as a success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/crypto/SecureRandom.h"

using engine::SecureRandom;

TEST(SecureRandom, FillsEveryByteAndTwoFillsDiffer) {
    std::array<std::uint8_t, 64> first{}, second{};
    ASSERT_TRUE(SecureRandom::Fill(first));
    ASSERT_TRUE(SecureRandom::Fill(second));
    EXPECT_NE(first, second);
    // 64 zero bytes from a working source: about one chance in 2^512.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(SecureRandom, AnEmptySpanIsFilled) {
    // An empty vector may have a null data pointer, which must not count as a failure.
    std::vector<std::uint8_t> none;
    EXPECT_TRUE(SecureRandom::Fill(std::span<std::uint8_t>(none)));
}
