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

TEST(SafeFileNameTest, ShortNamesFitWhateverTheTextAndStayOnePerText) {
    const std::string cjk26 = [] {
        std::string text;
        for (int i = 0; i < 26; ++i) text += "\xE7\x8E\xA9";  // 玩
        return text;
    }();
    EXPECT_EQ(SafeFileName::Short("Ann_player", 64), "Ann_player");
    EXPECT_EQ(SafeFileName::Short(std::string(64, 'a'), 64), std::string(64, 'a'));
    for (const std::string& text : {cjk26 + "_player", cjk26 + "_state", std::string(65, 'a'),
                                    "a" + cjk26 + "_player", "ab" + cjk26 + "_player"}) {
        const std::string name = SafeFileName::Short(text, 64);
        EXPECT_LE(name.size(), 64u) << name;
        EXPECT_EQ(name.find('/'), std::string::npos);
        // Never half an escape before the digest, so the readable part decodes.
        const std::string readable = name.substr(0, name.find('~'));
        EXPECT_TRUE(SafeFileName::Decode(readable).has_value()) << name;
        EXPECT_EQ(text.rfind(*SafeFileName::Decode(readable), 0), 0u) << name;
        EXPECT_EQ(name.size() - readable.size(), 17u) << name;
    }
    EXPECT_NE(SafeFileName::Short(cjk26 + "_player", 64), SafeFileName::Short(cjk26 + "_state", 64));
    EXPECT_FALSE(SafeFileName::Decode(SafeFileName::Short(cjk26, 64)).has_value());
}
