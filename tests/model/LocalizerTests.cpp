/*
 * Checks that localizing returns the key unchanged unless a hook translates it.
 */
#include <gtest/gtest.h>

#include "model/Localizer.h"

TEST(Localizer, KeyStandsForItselfUnlessAHookIsInstalled) {
    EXPECT_EQ(Localizer::Localize("$Building_House"), "$Building_House");
    EXPECT_EQ(Localizer::Localize(""), "");
    {
        // The hook lasts as long as this subscription, and an empty key bypasses it.
        engine::Subscription hook =
            Localizer::InstallHook([](const std::string& key) { return "<" + key + ">"; });
        EXPECT_EQ(Localizer::Localize("$A"), "<$A>");
        EXPECT_EQ(Localizer::Localize(""), "");
    }
    EXPECT_EQ(Localizer::Localize("$A"), "$A");
}
