#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/kits/KitScript.h"
#include "engine/kits/LocalAdMediation.h"

using engine::InterstitialAd;
using engine::LocalAdMediation;

namespace {

class LocalAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Scheduler::Reset(); }
    void TearDown() override { engine::Scheduler::Reset(); }
    static void Ticks(int count) {
        for (int i = 0; i < count; ++i) engine::Scheduler::Tick();
    }
};

}  // namespace

TEST_F(LocalAdMediationTest, StartsAndLoadsThePlaceholderAsScripted) {
    LocalAdMediation kit;
    std::vector<std::string> events;
    auto started = kit.InitializationCompleted.Subscribe([&](const auto&) { events.push_back("started"); });
    auto failed = kit.InitializationFailed.Subscribe([&](const auto&) { events.push_back("start failed"); });
    kit.Initialize("0a1b2c3d4");
    Ticks(2);
    kit.ApplyScript(engine::KitScript::Parse("ads=fail,adLoad=fail"));
    kit.Initialize("0a1b2c3d4");
    Ticks(2);
    kit.ApplyScript(engine::KitScript::Parse("ads=hang,adLoad=fail"));
    kit.Initialize("0a1b2c3d4");
    Ticks(2);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "start failed"}));

    std::unique_ptr<InterstitialAd> ad = kit.CreateInterstitial("abcdefgh12345678");
    auto loaded =
        ad->Loaded.Subscribe([&](const InterstitialAd::AdInfo& info) { events.push_back(info.network); });
    auto loadFailed =
        ad->LoadFailed.Subscribe([&](const InterstitialAd::AdError&) { events.push_back("no fill"); });
    ad->Load();
    Ticks(2);
    kit.SetLoadAnswer(LocalAdMediation::Answer::Ok);
    ad->Load();
    Ticks(2);
    ad->Load();
    ad->Destroy();  // nothing comes from a destroyed ad
    Ticks(2);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "start failed", "no fill", "Placeholder"}));
    EXPECT_EQ(kit.LoadCount(), 3);
}
