#include <gtest/gtest.h>

#include "model/Localizer.h"

TEST(Localizer, KeyStandsForItselfUntilAHookIsSet) {
    Localizer::ClearHook();
    EXPECT_EQ(Localizer::Localize("$Building_House"), "$Building_House");
    EXPECT_EQ(Localizer::Localize(""), "");
    Localizer::SetHook([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(Localizer::Localize("$A"), "<$A>");
    EXPECT_EQ(Localizer::Localize(""), "");
    Localizer::ClearHook();
}
