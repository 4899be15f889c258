/*
 * Checks how a device locale name becomes one of the Languages numbers, and which environment
 * variable supplies that name. The first test hands names straight to FromLocale. The second sets
 * the variables and asks Current, so it covers the choice of variable and the mapping together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ScopedVariable.h"
#include "text/DeviceLanguage.h"
#include "text/Languages.h"

using test_support::ScopedVariable;

TEST(DeviceLanguage, LocaleNamesMapToLanguageNumbers) {
    struct Case {
        const char* locale;
        int expected;
    };
    // The rows vary what surrounds the language: no region, a hyphen for the underscore, an
    // encoding or modifier, capital letters. For Chinese the rest of the name decides: CN, SG and
    // Hans give Simplified, TW and HK Traditional, a bare "zh" plain Chinese.
    const Case cases[] = {
        {"en_US.UTF-8", Languages::English},
        {"en", Languages::English},
        {"pl_PL.UTF-8", Languages::Polish},
        {"de_AT", Languages::German},
        {"fr_CA.utf8@euro", Languages::French},
        {"uk_UA", Languages::Ukrainian},
        {"tr_TR.UTF-8", Languages::Turkish},
        {"ja_JP.eucJP", Languages::Japanese},
        {"ko_KR", Languages::Korean},
        {"it_IT", Languages::Italian},
        {"es_MX", Languages::Spanish},
        {"zh_CN.UTF-8", Languages::ChineseSimplified},
        {"zh_SG", Languages::ChineseSimplified},
        {"zh-Hans", Languages::ChineseSimplified},
        {"zh_TW.Big5", Languages::ChineseTraditional},
        {"zh_HK", Languages::ChineseTraditional},
        {"zh", Languages::Chinese},
        {"ZH_cn", Languages::ChineseSimplified},
        {"ru_RU.UTF-8", Languages::Unknown},
        {"C", Languages::Unknown},
        {"POSIX", Languages::Unknown},
        {"C.UTF-8", Languages::Unknown},
        {"", Languages::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.expected) << c.locale;
}

TEST(DeviceLanguage, FirstSetVariableOfLcAllLcMessagesLangWins) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        int expected;
    };
    const Case cases[] = {
        {"pl_PL", "de_DE", "fr_FR", Languages::Polish},
        {std::nullopt, "de_DE", "fr_FR", Languages::German},
        {"", "", "fr_FR", Languages::French},  // empty counts as not set
        {std::nullopt, std::nullopt, std::nullopt, Languages::Unknown},
    };
    for (const Case& c : cases) {
        // All three are given for each row, nullopt included, so the locale of the machine running
        // the test cannot decide the result.
        ScopedVariable all("LC_ALL", c.all);
        ScopedVariable messages("LC_MESSAGES", c.messages);
        ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(DeviceLanguage::Current(), c.expected);
    }
}
