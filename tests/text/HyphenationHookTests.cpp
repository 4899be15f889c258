#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/ui/text/Hyphenator.h"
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

TEST(HyphenationHook, TheRendererIsToldAgainWhenTheCurrentPatternsHaveLoaded) {
    // Patterns load on a worker; text laid out before they came in is laid out again.
    engine::MainThreadQueue::BindToCurrentThread();
    engine::ui::Hyphenator::ForgetLoaded();
    engine::MainThreadQueue::Drain();
    HyphenationHook::Reset();
    std::vector<std::string> applied;
    HyphenationHook::SetApplier([&](const std::string& patterns) { applied.push_back(patterns); });
    HyphenationHook::MakeCurrent("Italian");
    HyphenationHook::MakeCurrent("Spanish");  // Italian's arrival is no reason to lay out again
    engine::ui::Hyphenator::ForLanguage("Italian");
    engine::ui::Hyphenator::ForLanguage("Spanish");
    // The patterns are in; each worker's notice follows it onto the main thread queue a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (applied.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::MainThreadQueue::Drain();

    EXPECT_THAT(applied, ::testing::ElementsAre("", "Italian", "Spanish", "Spanish"));
    HyphenationHook::Reset();
}
