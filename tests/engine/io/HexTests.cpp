#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/io/Hex.h"

using engine::Hex;

TEST(Hex, BytesBecomeLowerCaseDigitsAndComeBackFromEitherCase) {
    const std::array<std::uint8_t, 4> bytes{0x00, 0x9f, 0xA0, 0xff};
    EXPECT_EQ(Hex::Encode(bytes), "009fa0ff");
    EXPECT_EQ(Hex::Encode({}), "");

    for (const char* text : {"009fa0ff", "009FA0FF", "009fA0Ff"}) {
        std::array<std::uint8_t, 4> decoded{};
        EXPECT_TRUE(Hex::Decode(text, decoded)) << text;
        EXPECT_EQ(decoded, bytes) << text;
    }
}

TEST(Hex, TextOfTheWrongLengthOrWithOtherCharactersIsRefused) {
    for (const char* text : {"", "009fa0f", "009fa0ff00", "009fa0fg", "0x9fa0ff", " 09fa0ff", "009fa0f-"}) {
        std::array<std::uint8_t, 4> decoded{};
        EXPECT_FALSE(Hex::Decode(text, decoded)) << '"' << text << '"';
    }
}

TEST(Hex, DigitsHaveTheirValueAndEverythingElseIsMinusOne) {
    const std::string digits = "0123456789abcdef";
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(Hex::Digit(digits[value]), value);
        EXPECT_EQ(Hex::Digit(static_cast<char>(std::toupper(digits[value]))), value);
    }
    for (char c : {'g', 'G', 'x', ' ', '/', ':', '@', '`', '\0'}) EXPECT_EQ(Hex::Digit(c), -1) << int(c);
}
