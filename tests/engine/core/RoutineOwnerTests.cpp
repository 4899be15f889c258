/*
 * Checks that routines live no longer than their owner: stopping or destroying it destroys the
 * suspended coroutine frames, with their locals, and nothing resumes afterwards. What belongs to
 * the owner is decided by where a task was started: tasks started inside a routine end with it,
 * while tasks started outside or run detached go on. A routine that is executing cannot be
 * destroyed under itself, so its end is put off to the next wait or to its return from the
 * background.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Awaitables.h"
#include "engine/core/RoutineOwner.h"
#include "engine/core/RoutineTestSupport.h"
#include "engine/core/Task.h"

using engine::Background;
using engine::MainThread;
using engine::NextFrame;
using engine::RoutineOwner;
using engine::Seconds;
using engine::Task;

class RoutineOwnerTest : public RoutineTest {};

TEST_F(RoutineOwnerTest, DestroyingTheOwnerStopsItsRoutine_LocalsGoAtOnceAndItNeverResumes) {
    bool localDestroyed = false;
    bool resumed = false;
    auto owner = std::make_unique<RoutineOwner>();
    owner->Start([&]() -> Task<> {
        Probe local([&] { localDestroyed = true; });
        co_await NextFrame();
        resumed = true;
    });
    // The routine has already run to its wait inside Start. This entry must vanish together with
    // the frame, or the scheduler would later resume a destroyed coroutine.
    EXPECT_EQ(engine::Scheduler::PendingCount(), 1u);

    owner.reset();
    EXPECT_TRUE(localDestroyed);
    EXPECT_EQ(engine::Scheduler::PendingCount(), 0u);
    Frame();
    Frame();
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineOwnerTest, ChildTasksAwaitedInsideBelongToTheOwner_InnermostFrameDestroyedFirst) {
    std::vector<std::string> destroyed;
    bool childResumed = false;
    auto child = [&]() -> Task<int> {
        Probe local([&] { destroyed.push_back("child"); });
        co_await Seconds(10.0f);
        childResumed = true;
        co_return 1;
    };
    {
        RoutineOwner owner;
        owner.Start([&]() -> Task<> {
            Probe local([&] { destroyed.push_back("parent"); });
            co_await child();
        });
        Frame();
    }
    // The child goes first, so the parent's locals are still there while the child's are being
    // destroyed.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"child", "parent"}));
    // 20 s is more than the child's wait of 10 s, so a wait left behind in the scheduler would
    // fire here.
    Frame(20.0);
    EXPECT_FALSE(childResumed);
}

TEST_F(RoutineOwnerTest, OwnerDestroyedByItsOwnRoutine_TheRoutineEndsAtItsNextWait) {
    auto owner = std::make_unique<RoutineOwner>();
    bool localDestroyed = false;
    bool ranOnAfterStop = false;
    bool resumed = false;
    owner->Start([&]() -> Task<> {
        Probe local([&] { localDestroyed = true; });
        owner.reset();  // a component destroying itself from its own routine
        // The frame cannot be freed while its own code is running, so the local must still exist
        // after the owner has gone.
        ranOnAfterStop = !localDestroyed;
        co_await NextFrame();
        resumed = true;
    });
    EXPECT_TRUE(ranOnAfterStop);
    // No frame has been run yet: the routine ended at its co_await, still inside Start, which must
    // itself cope with the owner disappearing during the call.
    EXPECT_TRUE(localDestroyed);
    Frame();
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineOwnerTest, RoutineStoppedWhileInBackground_IsDestroyedOnTheMainThreadOnceItComesBack) {
    std::atomic<bool> inBackground = false;
    std::atomic<bool> release = false;
    std::atomic<bool> localDestroyed = false;
    std::thread::id destroyedOn;
    bool reachedMainThread = false;
    auto owner = std::make_unique<RoutineOwner>();
    owner->Start([&]() -> Task<> {
        Probe local([&] {
            destroyedOn = std::this_thread::get_id();
            localDestroyed = true;
        });
        co_await Background();
        inBackground = true;
        while (!release) std::this_thread::yield();
        co_await MainThread();
        reachedMainThread = true;
    });
    ASSERT_TRUE(WaitUntilWorker([&] { return inBackground.load(); }));

    owner.reset();
    EXPECT_FALSE(localDestroyed);  // still running on the worker
    // Released only after the owner is gone, so the routine is sure to meet the stop at its
    // co_await MainThread.
    release = true;

    // The worker does not destroy the frame itself; that is left to the main thread, so frames
    // must run for it to happen.
    ASSERT_TRUE(FramesUntil([&] { return localDestroyed.load(); }));
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_FALSE(reachedMainThread);
}

TEST_F(RoutineOwnerTest, StoppingDoesNotCancelATaskTheRoutineAwaitedButDidNotStart) {
    auto work = [&]() -> Task<int> {
        co_await NextFrame();
        co_await NextFrame();
        co_return 7;
    };
    Task<int> shared = work();  // started outside any routine
    bool routineResumed = false;
    {
        RoutineOwner owner;
        owner.Start([&]() -> Task<> {
            co_await shared;
            routineResumed = true;
        });
        // This takes shared past its first wait. The next frame, after the owner is gone, finishes
        // it, and it must not then resume the destroyed routine that was awaiting it.
        Frame();
    }
    Frame();
    ASSERT_TRUE(shared.IsDone());
    EXPECT_EQ(shared.Result(), 7);
    EXPECT_FALSE(routineResumed);
}

TEST_F(RoutineOwnerTest, AwaitingATaskOfAStoppedRoutineFromElsewhereThrowsTaskStopped) {
    Task<int> inner;
    auto slow = []() -> Task<int> {
        co_await Seconds(10.0f);
        co_return 1;
    };
    auto owner = std::make_unique<RoutineOwner>();
    owner->Start([&]() -> Task<> {
        // The Task object lives in the test, but the work is started inside the routine, and that
        // is what makes it stop with the owner.
        inner = slow();
        co_await inner;
    });
    bool stopped = false;
    auto watch = [&]() -> Task<> {
        try {
            co_await inner;
        } catch (const engine::TaskStopped&) {
            stopped = true;
        }
    };
    // Started outside the routine, so the stop does not end the watcher. It is a second awaiter of
    // inner and would wait forever if the stop were not passed to it as an exception.
    Task<> watcher = watch();

    owner.reset();
    Frame();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(watcher.IsDone());
}

TEST_F(RoutineOwnerTest, StopAllStopsEveryRoutineAndTheOwnerCanStartAgain) {
    RoutineOwner owner;
    int resumed = 0;
    auto waitAndCount = [&]() -> Task<> {
        co_await NextFrame();
        ++resumed;
    };
    owner.Start(waitAndCount);
    owner.Start(waitAndCount);
    EXPECT_EQ(owner.RunningCount(), 2u);

    owner.StopAll();
    EXPECT_EQ(owner.RunningCount(), 0u);
    owner.Start(waitAndCount);
    Frame();
    // Only the routine started after StopAll may count; either of the two stopped ones resuming
    // would raise this above 1.
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineOwnerTest, ATaskRunDetachedFromARoutineOutlivesTheOwner) {
    bool saved = false;
    auto save = [&]() -> Task<> {
        co_await NextFrame();
        saved = true;
    };
    {
        RoutineOwner owner;
        owner.Start([&]() -> Task<> {
            // Awaiting save() directly would make it a child of this routine, to be stopped with
            // the owner. RunDetached breaks that tie, while the routine can still wait for the
            // result.
            co_await engine::RunDetached(save);
            co_await NextFrame();
        });
    }
    // The owner has been destroyed before the first frame, so save gets past its wait only if it
    // was left running.
    Frame();
    EXPECT_TRUE(saved);
}
