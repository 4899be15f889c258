#include <gtest/gtest.h>

#include "engine/ui/text/Hyphenator.h"

namespace engine::ui {
namespace {

TEST(HyphenatorTest, EveryLanguageWithPatternsFindsBreakPoints) {
    struct Case {
        const char* language;
        std::u32string word;
    };
    const Case cases[] = {{"English", U"hyphenation"},  {"German", U"Schifffahrtsgesellschaft"},
                          {"French", U"développement"}, {"Italian", U"costruzione"},
                          {"Spanish", U"construcción"}, {"Polish", U"budowniczy"},
                          {"Ukrainian", U"будівництво"}};
    for (const Case& c : cases) {
        const Hyphenator& hyphenator = Hyphenator::ForLanguage(c.language);
        ASSERT_TRUE(hyphenator.HasPatterns()) << c.language;
        const std::vector<int> points = hyphenator.BreakPoints(c.word);
        EXPECT_FALSE(points.empty()) << c.language;
        for (int point : points) {
            EXPECT_GE(point, 2) << c.language;
            EXPECT_LE(point, static_cast<int>(c.word.size()) - 3) << c.language;
        }
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    }
}

TEST(HyphenatorTest, KnownEnglishBreaks) {
    // hy-phen-ation; capitals are hyphenated like lower case.
    EXPECT_EQ(Hyphenator::ForLanguage("English").BreakPoints(U"Hyphenation"), (std::vector<int>{2, 6}));
}

TEST(HyphenatorTest, LanguagesWithoutPatternsGiveNoPoints) {
    for (const char* language : {"Turkish", "Japanese", "Korean", "ChineseSimplified", "Klingon"}) {
        const Hyphenator& hyphenator = Hyphenator::ForLanguage(language);
        EXPECT_FALSE(hyphenator.HasPatterns()) << language;
        EXPECT_TRUE(hyphenator.BreakPoints(U"anything").empty()) << language;
    }
    EXPECT_TRUE(Hyphenator::BreaksBetweenCharacters("Japanese"));
    EXPECT_FALSE(Hyphenator::BreaksBetweenCharacters("Turkish"));
}

TEST(HyphenatorTest, ShortWordsAreNeverHyphenated) {
    EXPECT_TRUE(Hyphenator::ForLanguage("German").BreakPoints(U"Haus").empty());
}

}  // namespace
}  // namespace engine::ui
