/*
 * Checks the handle that Start returns for a routine: it tells whether the routine still runs and
 * can stop it alone. It does not keep the routine alive, and it may be empty or outlive the owner.
 */
#include "engine/core/Awaitables.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineOwner.h"
#include "engine/core/RoutineTestSupport.h"

using engine::NextFrame;
using engine::RoutineHandle;
using engine::RoutineOwner;
using engine::Task;

class RoutineHandleTest : public RoutineTest {};

TEST_F(RoutineHandleTest, ADefaultHandleNamesNoRoutine) {
    RoutineHandle none;
    EXPECT_FALSE(none.IsRunning());
    EXPECT_FALSE(static_cast<bool>(none));
    none.Stop();
}

TEST_F(RoutineHandleTest, IsRunningUntilTheRoutineEnds) {
    RoutineOwner owner;
    // The routine runs inside Start up to its first wait, so the handle already refers to a
    // suspended routine.
    RoutineHandle handle = owner.Start([]() -> Task<> { co_await NextFrame(); });
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineHandleTest, StopEndsOnlyThatRoutine) {
    RoutineOwner owner;
    bool firstResumed = false;
    bool secondResumed = false;
    RoutineHandle first = owner.Start([&]() -> Task<> {
        co_await NextFrame();
        firstResumed = true;
    });
    RoutineHandle second = owner.Start([&]() -> Task<> {
        co_await NextFrame();
        secondResumed = true;
    });
    first.Stop();
    // The stop shows in the handle at once, without a frame in between.
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    Frame();
    EXPECT_FALSE(firstResumed);
    EXPECT_TRUE(secondResumed);
}

TEST_F(RoutineHandleTest, AHandleOutlivesItsOwnerSafely) {
    RoutineHandle handle;
    {
        RoutineOwner owner;
        handle = owner.Start([]() -> Task<> { co_await NextFrame(); });
    }
    EXPECT_FALSE(handle.IsRunning());
    // The owner is gone by now, so Stop must find the routine ended without reaching into the
    // owner.
    handle.Stop();
}
