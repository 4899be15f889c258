/*
 * Checks the static language rules on plain numbers, with neither the language service nor a table
 * loaded. Two mappings are kept apart: one turns whatever number it is given into a language that
 * has a table, the other only joins the Chinese variants. The remaining tests fix which languages
 * count as supported, and how their names are written and read back.
 */
#include <gmock/gmock.h>

#include "text/Languages.h"

// The two other Chinese numbers become ChineseSimplified, and a number without a table, be it 30,
// zero, negative or far out of range, falls back to English.
TEST(Languages, NormalizeGivesALanguageWithATable) {
    struct Case {
        int given, expected;
    };
    const Case cases[] = {
        {Languages::Chinese, Languages::ChineseSimplified},
        {Languages::ChineseTraditional, Languages::ChineseSimplified},
        {Languages::ChineseSimplified, Languages::ChineseSimplified},
        {Languages::English, Languages::English},
        {Languages::French, Languages::French},
        {Languages::German, Languages::German},
        {Languages::Italian, Languages::Italian},
        {Languages::Japanese, Languages::Japanese},
        {Languages::Korean, Languages::Korean},
        {Languages::Polish, Languages::Polish},
        {Languages::Spanish, Languages::Spanish},
        {Languages::Turkish, Languages::Turkish},
        {Languages::Ukrainian, Languages::Ukrainian},
        {30, Languages::English},  // Russian
        {0, Languages::English},
        {-1, Languages::English},
        {42, Languages::English},
        {1000, Languages::English},
    };
    for (const Case& c : cases) EXPECT_EQ(Languages::Normalize(c.given), c.expected) << c.given;
}

// Unlike Normalize, this has no English fallback: 30 and -1 come back as they went in, so a caller
// can still see that the number was unknown.
TEST(Languages, FoldChineseLeavesOtherNumbersAlone) {
    EXPECT_EQ(Languages::FoldChinese(Languages::Chinese), Languages::ChineseSimplified);
    EXPECT_EQ(Languages::FoldChinese(Languages::ChineseTraditional), Languages::ChineseSimplified);
    EXPECT_EQ(Languages::FoldChinese(30), 30);
    EXPECT_EQ(Languages::FoldChinese(-1), -1);
}

TEST(Languages, SupportedSetIsTheElevenTablesInNameOrder) {
    using L = Languages;
    // ElementsAre compares the order as well as the content, so adding a language means placing it
    // here by name.
    EXPECT_THAT(L::Supported(), ::testing::ElementsAre(L::ChineseSimplified, L::English, L::French, L::German,
                                                       L::Italian, L::Japanese, L::Korean, L::Polish,
                                                       L::Spanish, L::Turkish, L::Ukrainian));
    EXPECT_FALSE(L::IsSupported(L::Chinese));
    EXPECT_FALSE(L::IsSupported(L::ChineseTraditional));
}

TEST(Languages, NamesAreFileNamesAndParseIgnoringCase) {
    EXPECT_EQ(Languages::Name(Languages::Polish), "Polish");
    EXPECT_EQ(Languages::Name(Languages::ChineseSimplified), "ChineseSimplified");
    // A number without a name gives an empty string, while an unknown name parses to nullopt
    // instead of falling back to English.
    EXPECT_EQ(Languages::Name(30), "");
    EXPECT_EQ(Languages::Parse("chinesesimplified"), Languages::ChineseSimplified);
    EXPECT_EQ(Languages::Parse("UKRAINIAN"), Languages::Ukrainian);
    EXPECT_EQ(Languages::Parse("Klingon"), std::nullopt);
    EXPECT_EQ(Languages::Parse(""), std::nullopt);
}
