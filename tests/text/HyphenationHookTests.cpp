#include <gmock/gmock.h>

#include "text/HyphenationHook.h"

TEST(HyphenationHook, RendererReceivesTheCurrentPatternsAtOnceAndOnEveryChange) {
    HyphenationHook::Reset();
    HyphenationHook::MakeCurrent("Italian");
    std::vector<std::string> applied;
    HyphenationHook::SetApplier([&](const std::string& patterns) { applied.push_back(patterns); });
    HyphenationHook::MakeCurrent("Turkish");
    HyphenationHook::ClearApplier();
    HyphenationHook::MakeCurrent("French");

    EXPECT_THAT(applied, ::testing::ElementsAre("Italian", "Turkish"));
    EXPECT_EQ(HyphenationHook::Current(), "French");
    HyphenationHook::Reset();
}
