/*
 * Feeds whole numbers through the handler's enum, triggers a new handler for each and reads the
 * result back from the phone's local haptics kit, once Start has given the services that kit.
 */
#include <string>
#include <utility>
#include <vector>

#include "mobile/MobileTestSupport.h"
#include "mobile/TapticHandler.h"

using Preset = engine::Haptics::Preset;
using Type = TapticHandler::TapticType;

namespace {
class TapticTest : public mobile_test::MobileTest {};
}  // namespace

TEST_F(TapticTest, EveryPresetPlaysItsOwnPatternAndAnyOtherValueTheDefault) {
    phone.cloud->SetAvailable(false);
    Start(phone);
    // 9 and -1 lie outside the run 0 to 8, so both must end at Default, just as 0 does.
    const std::vector<std::pair<int, Preset>> cases = {
        {0, Preset::Default}, {1, Preset::Light},   {2, Preset::Medium},    {3, Preset::Heavy},
        {4, Preset::Success}, {5, Preset::Failure}, {6, Preset::Selection}, {7, Preset::Vibrate},
        {8, Preset::Warning}, {9, Preset::Default}, {-1, Preset::Default},
    };
    for (const auto& [value, preset] : cases) {
        TapticHandler handler;
        handler.tapticType = static_cast<Type>(value);
        handler.Trigger();
        EXPECT_EQ(phone.haptics->LastPlayed(), preset) << value;
    }
    EXPECT_TRUE(log.Contains("[Haptics] Light: 10 ms"));
    EXPECT_TRUE(log.Contains("[Haptics] Success: 10 ms, pause 60 ms, 20 ms"));
}
