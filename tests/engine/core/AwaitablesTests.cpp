/*
 * Checks when, and on which thread, a suspended task goes on after waiting for a frame, for scaled
 * or real seconds, for a condition or for a thread switch. A task's body runs at once when called,
 * up to its first real wait, and from then on the test drives it by running frames. Background
 * work needs care on both sides: the worker signals through atomics or a latch, and the test keeps
 * running frames until the task is done.
 */
#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

#include "engine/core/Awaitables.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineTestSupport.h"
#include "engine/core/Task.h"

using engine::Background;
using engine::MainThread;
using engine::NextFrame;
using engine::Seconds;
using engine::SecondsRealtime;
using engine::Task;
using engine::WaitUntil;

class AwaitablesTest : public RoutineTest {};

TEST_F(AwaitablesTest, NextFrameResumesExactlyOneTickLater) {
    int frames = 0;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine frame.
    // The lambda therefore stays in a named variable that outlives the task.
    auto body = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++frames;
        }
    };
    Task<> task = body();
    for (int tick = 1; tick <= 3; ++tick) {
        Frame();
        EXPECT_EQ(frames, tick);
    }
    EXPECT_TRUE(task.IsDone());
}

// One row of the timing table. Each tick adds 0.25 s times the scale, and the task resumes at the
// first tick where the sum reaches the wait, but not before tick 1.
struct SecondsCase {
    float scale;
    float wait;
    int expectedFrame;  // frames of 0.25 s clock time
};

class SecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ResumesAtTheFirstTickWhoseScaledGameTimeReachedTheWait) {
    const SecondsCase c = GetParam();
    engine::Time::SetTimeScale(c.scale);
    int resumedAt = -1;
    auto body = [&]() -> Task<> {
        co_await Seconds(c.wait);
        resumedAt = static_cast<int>(engine::Time::FrameCount());
    };
    Task<> task = body();
    // The limit ends the loop if the task never resumes; the slowest case needs 8 ticks.
    for (int i = 0; i < 12 && resumedAt < 0; ++i) Frame(0.25);
    EXPECT_EQ(resumedAt, c.expectedFrame);
}

// At scale 2 a tick adds 0.5 s, so 1 s is reached at tick 2; at scale 0.5 it adds 0.125 s, which
// takes 8 ticks. A wait of 0.3 s is short at 0.25 s and passed at 0.5 s, hence tick 2. Zero and
// negative waits still give up one frame.
INSTANTIATE_TEST_SUITE_P(Scales, SecondsTest,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, 4}, SecondsCase{2.0f, 1.0f, 2},
                                           SecondsCase{0.5f, 1.0f, 8}, SecondsCase{1.0f, 0.0f, 1},
                                           SecondsCase{1.0f, -3.0f, 1}, SecondsCase{1.0f, 0.3f, 2}));

TEST_F(AwaitablesTest, SecondsRealtimeIgnoresTheTimeScale) {
    // With a scale of 0 game time stands still, so only the unscaled clock can bring the task
    // back.
    engine::Time::SetTimeScale(0.0f);
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await SecondsRealtime(0.5f);
        resumed = true;
    };
    Task<> task = body();
    Frame(0.25);
    EXPECT_FALSE(resumed);
    Frame(0.25);
    EXPECT_TRUE(resumed);
}

TEST_F(AwaitablesTest, WaitUntilContinuesAtOnceWhenTheConditionAlreadyHolds) {
    auto body = [&]() -> Task<> { co_await WaitUntil([] { return true; }); };
    // No frame is run here, so the task can be done only if the await did not suspend at all.
    EXPECT_TRUE(body().IsDone());
}

TEST_F(AwaitablesTest, WaitUntilResumesInTheTickTheConditionFirstHolds) {
    int value = 0;
    int checks = 0;
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await WaitUntil([&] {
            ++checks;
            return value >= 2;
        });
        resumed = true;
    };
    Task<> task = body();
    Frame();
    EXPECT_FALSE(resumed);
    value = 2;
    Frame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(checks, 3);  // on await, then once per Tick
}

TEST_F(AwaitablesTest, AThrowingConditionResumesTheAwaiterWithTheException) {
    bool armed = false;
    bool caught = false;
    auto body = [&]() -> Task<> {
        try {
            co_await WaitUntil([&]() -> bool {
                if (armed) throw std::runtime_error("bad condition");
                return false;
            });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    Task<> task = body();
    // The condition has already returned false once during the await. The throw therefore happens
    // inside a later tick, and has to reach the awaiting body instead of escaping from Frame.
    armed = true;
    Frame();
    EXPECT_TRUE(caught);
}

TEST_F(AwaitablesTest, BackgroundWorkResumesOnTheMainThreadWhenTheSchedulerTicks) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> backgroundDone = false;
    std::thread::id workedOn;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<int> {
        co_await Background();
        workedOn = std::this_thread::get_id();
        const int result = 6 * 7;
        backgroundDone = true;
        co_await MainThread();
        resumedOn = std::this_thread::get_id();
        co_return result;
    };
    Task<int> task = body();
    ASSERT_TRUE(WaitUntilWorker([&] { return backgroundDone.load(); }));
    // The way back to the main thread is completed by running frames, so the test must keep them
    // going; merely blocking here would leave the task suspended.
    ASSERT_TRUE(FramesUntil([&] { return task.IsDone(); }));
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(resumedOn, mainThread);
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(AwaitablesTest, MainThreadOnTheMainThreadContinuesAtOnce) {
    auto body = [&]() -> Task<> { co_await MainThread(); };
    EXPECT_TRUE(body().IsDone());
    // An empty queue shows that the await took no detour through posted work.
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 0u);
}

TEST_F(AwaitablesTest, AwaitingATaskThatFinishesInTheBackgroundResumesThere) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id resumedOn = mainThread;
    // The worker holds until the body is surely suspended on it, so it finishes off the main thread.
    std::latch bodySuspended(1);
    auto work = [&]() -> Task<int> {
        co_await Background();
        bodySuspended.wait();
        co_return 1;
    };
    auto body = [&]() -> Task<> {
        co_await work();
        resumedOn = std::this_thread::get_id();
        // Coming back before the body ends means the task is finished on the main thread, so
        // resumedOn is written before the test sees IsDone and reads it.
        co_await MainThread();
    };
    Task<> task = body();
    bodySuspended.count_down();
    ASSERT_TRUE(FramesUntil([&] { return task.IsDone(); }));
    EXPECT_NE(resumedOn, mainThread);
}
