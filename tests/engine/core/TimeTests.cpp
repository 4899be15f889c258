/*
 * Checks frame times against a fake clock that moves only when a test advances it. Frame()
 * advances the clock before BeginFrame(), which takes the time since the frame before as its
 * delta. Time is static state, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"

using engine::FakeClock;
using engine::Time;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // Set before SetClock(), so time counts from 100: two frames of 0.25 give a realtime of
        // 0.5, not 100.5.
        clock->Set(100.0);
        Time::SetClock(clock);
    }
    void TearDown() override { Time::Reset(); }
    void Frame(double seconds) {
        clock->Advance(seconds);
        Time::BeginFrame();
    }
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(TimeTest, FramesAccumulateScaledGameTimeAndCount) {
    Frame(0.25);
    Time::SetTimeScale(2.0f);
    Frame(0.25);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    // 0.25 at scale 1 plus 0.25 at scale 2 makes 0.75.
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.75);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.5);
}

TEST_F(TimeTest, AStallCountsAsTheMaximumDelta) {
    Frame(5.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    Time::SetMaximumDeltaTime(0.1f);
    Frame(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
}

TEST_F(TimeTest, ANegativeScaleStopsTimeInsteadOfRunningItBackwards) {
    Time::SetTimeScale(-1.0f);
    Frame(0.25);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
}

TEST_F(TimeTest, ResetReturnsToTheFirstFrame) {
    Time::SetTimeScale(3.0f);
    Frame(0.25);
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}
