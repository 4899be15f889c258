#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/kits/LocalAndroidBridge.h"
#include "support/LogRecorder.h"

using engine::LocalAndroidBridge;

TEST(LocalAndroidBridge, OnlyAProvidedStandInAnswersAndOnALaterFrame) {
    engine::Scheduler::Reset();
    LocalAndroidBridge bridge;
    std::vector<std::string> messages;
    auto sub = bridge.MessageSent.Subscribe(
        [&](const std::string& object, const std::string& message, const std::string& argument) {
            messages.push_back(object + "." + message + "(" + argument + ")");
        });
    test_support::LogRecorder log;
    EXPECT_FALSE(bridge.CallStatic("com.example.Nothing", "run"));
    EXPECT_TRUE(log.Contains("Android => no stand-in for com.example.Nothing.run"));

    bridge.Provide("com.example.Helper", "ask",
                   [](LocalAndroidBridge& self) { self.Send("Callback", "OnYes", "1"); });
    EXPECT_TRUE(bridge.CallStatic("com.example.Helper", "ask"));
    EXPECT_TRUE(messages.empty());
    engine::Scheduler::Tick();
    EXPECT_EQ(messages, std::vector<std::string>{"Callback.OnYes(1)"});
    engine::Scheduler::Reset();
}
