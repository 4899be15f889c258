/*
 * Checks how long FrameRate waits between frames, using simulated time. The fixture hands it a
 * clock function that reads `now` and a sleep function that records the seconds asked for and
 * moves `now` on by them, so a test reads its result from `sleeps` and `now` without really
 * waiting. FrameRate is used through static calls, so its settings outlive a test and are reset on
 * both sides of each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameRate.h"

using engine::FrameRate;

namespace {

// Drives FrameRate with a clock that only moves when the frame "works" or FrameRate sleeps.
class FrameRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRate::Reset();
        // Both functions capture this fixture, so TearDown has to reset FrameRate before the
        // fixture is destroyed.
        FrameRate::SetTiming([this] { return now; },
                             [this](double seconds) {
                                 sleeps.push_back(seconds);
                                 now += seconds;
                             });
    }
    void TearDown() override { FrameRate::Reset(); }

    // One frame that takes `work` seconds, then the wait for the next one.
    void Frame(double work) {
        now += work;
        FrameRate::WaitForNextFrame();
    }

    double now = 100.0;
    std::vector<double> sleeps;
};

}  // namespace

TEST_F(FrameRateTest, ThirtyFramesPerSecondSleepsTheRestOfEachFrame) {
    FrameRate::SetTargetFrameRate(30);
    FrameRate::SetVSyncCount(0);
    Frame(0.010);  // starts the schedule
    const double start = now;
    for (int i = 0; i < 3; ++i) Frame(0.010);
    // Four frames give three sleeps, as the first has no earlier frame to be measured against.
    // Each sleep is 0.0333 - 0.010 = 0.0233 seconds.
    ASSERT_EQ(sleeps.size(), 3u);
    for (double slept : sleeps) EXPECT_NEAR(slept, 1.0 / 30 - 0.010, 1e-9);
    EXPECT_NEAR(now - start, 3.0 / 30, 1e-9);
}

TEST_F(FrameRateTest, ALateFrameIsNotMadeUpForByShorterOnes) {
    FrameRate::SetTargetFrameRate(30);
    Frame(0.0);
    Frame(0.100);  // three frames' worth
    EXPECT_TRUE(sleeps.empty());
    // The schedule starts again from the late frame: this one still sleeps 0.0233 seconds instead
    // of running on at once to catch up.
    Frame(0.010);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(sleeps[0], 1.0 / 30 - 0.010, 1e-9);
}

TEST_F(FrameRateTest, UncappedOrVerticalSyncNeverSleeps) {
    struct Case {
        int target;
        int vSync;
    };
    // With vertical sync on, the target of 30 or 60 must not add a wait of its own.
    for (Case c : {Case{FrameRate::kUncapped, 0}, Case{30, 1}, Case{60, 2}}) {
        FrameRate::SetTargetFrameRate(c.target);
        FrameRate::SetVSyncCount(c.vSync);
        for (int i = 0; i < 4; ++i) Frame(0.001);
        EXPECT_TRUE(sleeps.empty()) << c.target << " fps, vsync " << c.vSync;
    }
}

TEST_F(FrameRateTest, NonsenseSettingsFallBackToSafeOnes) {
    FrameRate::SetTargetFrameRate(0);
    EXPECT_EQ(FrameRate::TargetFrameRate(), FrameRate::kUncapped);
    FrameRate::SetTargetFrameRate(-7);
    EXPECT_EQ(FrameRate::TargetFrameRate(), FrameRate::kUncapped);
    FrameRate::SetVSyncCount(-1);
    EXPECT_EQ(FrameRate::VSyncCount(), 0);
    FrameRate::SetVSyncCount(4);
    EXPECT_EQ(FrameRate::VSyncCount(), 1);
}
