#include <gtest/gtest.h>

#include <string>

#include "engine/io/SafeFileName.h"

using engine::SafeFileName;

TEST(SafeFileNameTest, EncodesEverythingButLettersDigitsDashAndUnderscore) {
    struct Case {
        std::string text;
        std::string name;
    };
    const Case cases[] = {
        {"LocalPlayer_player", "LocalPlayer_player"},
        {"a-b_C9", "a-b_C9"},
        {"..", "%2E%2E"},
        {"../etc/passwd", "%2E%2E%2Fetc%2Fpasswd"},
        {"Ann Lee", "Ann%20Lee"},
        {"100%", "100%25"},
        {"é", "%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileName::Encode(c.text), c.name) << c.name;
        EXPECT_EQ(SafeFileName::Decode(c.name), c.text) << c.name;
    }
}

TEST(SafeFileNameTest, RejectsNamesThatEncodeCannotHaveMade) {
    for (const char* name : {"a/b", "a.bin", "%2", "%zz", "%2e", "%41", "%"}) {
        EXPECT_FALSE(SafeFileName::Decode(name).has_value()) << name;
    }
}
