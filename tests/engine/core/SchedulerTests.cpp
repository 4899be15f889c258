/*
 * Drives coroutines one frame at a time on a fake clock. The tests check what a tick runs first,
 * what it leaves for the next tick and what a reset destroys. A body runs up to its first wait
 * when it is called, so it is already pending before the first Frame().
 */
#include <vector>

#include "engine/core/Awaitables.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineTestSupport.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

using engine::NextFrame;
using engine::Scheduler;
using engine::Task;

class SchedulerTest : public RoutineTest {};

TEST_F(SchedulerTest, TickRunsPostedWorkBeforeResumingWaiters) {
    std::vector<char> order;
    auto body = [&]() -> Task<> {
        co_await NextFrame();
        order.push_back('r');
    };
    Task<> task = body();
    // Posted after the routine began to wait, so 'q' coming first shows the tick's order and not
    // the order of registration.
    engine::MainThreadQueue::Post([&] { order.push_back('q'); });
    Frame();
    EXPECT_EQ(order, (std::vector<char>{'q', 'r'}));
}

TEST_F(SchedulerTest, AWaitBegunDuringATickWaitsForTheNextTick) {
    int resumed = 0;
    auto chain = [&]() -> Task<> {
        co_await NextFrame();
        ++resumed;
        co_await NextFrame();
        ++resumed;
    };
    Task<> task = chain();
    Frame();
    // Were the second wait resumed by the tick it began in, this would be 2.
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(Scheduler::PendingCount(), 1u);
    Frame();
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(SchedulerTest, ResetDestroysEveryPendingRoutineWithItsLocals) {
    int destroyed = 0;
    bool resumed = false;
    auto body = [&]() -> Task<> {
        Probe local([&] { ++destroyed; });
        co_await engine::Seconds(5.0f);
        resumed = true;
    };
    (void)body();
    (void)body();
    // Dropping the returned task leaves its routine pending, so both count here.
    EXPECT_EQ(Scheduler::PendingCount(), 2u);
    Scheduler::Reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
    Frame(10.0);
    EXPECT_FALSE(resumed);
}
