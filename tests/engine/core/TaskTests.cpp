/*
 * Checks the life of a coroutine task, which starts at once and goes on after each wait as Frame()
 * drives it. Its value or exception reaches whoever awaits it. A failure that nobody awaited or
 * read ends up as an error in the log, which the fixture records for the tests to compare.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Awaitables.h"
#include "engine/core/RoutineTestSupport.h"
#include "engine/core/Task.h"
#include "support/LogRecorder.h"

using engine::NextFrame;
using engine::Task;

namespace {

class TaskTest : public RoutineTest {
protected:
    std::vector<std::string> Errors() const { return _log.At(engine::LogLevel::Error); }

private:
    test_support::LogRecorder _log;
};

Task<int> ValueAfterAFrame(int value) {
    co_await NextFrame();
    co_return value;
}

// `what` is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle after the wait.
Task<int> FailAfterAFrame(std::string what) {
    co_await NextFrame();
    throw std::runtime_error(what);
}

}  // namespace

TEST_F(TaskTest, ATaskRunsAtOnceUpToItsFirstWait) {
    std::vector<int> steps;
    // The captures live in the closure and not in the coroutine's frame, so `body` must stay in
    // scope until the routine ends.
    auto body = [&]() -> Task<> {
        steps.push_back(1);
        co_await NextFrame();
        steps.push_back(3);
    };
    Task<> task = body();
    steps.push_back(2);
    EXPECT_FALSE(task.IsDone());
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Failed());
}

TEST_F(TaskTest, AwaitingAnotherTaskGivesItsValue) {
    int got = 0;
    auto body = [&]() -> Task<> {
        const int first = co_await ValueAfterAFrame(5);
        got = first + co_await ValueAfterAFrame(6);  // started only once the first is done
    };
    Task<> task = body();
    Frame();
    // The first frame only finishes the 5 and starts the second task, whose own wait ends a frame
    // later.
    EXPECT_EQ(got, 0);
    Frame();
    EXPECT_EQ(got, 11);
}

TEST_F(TaskTest, AwaitingAFailedTaskRethrowsItsExceptionAndTheFailureIsNotReported) {
    std::string caught;
    auto body = [&]() -> Task<> {
        try {
            co_await FailAfterAFrame("broken");
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    Task<> task = body();
    Frame();
    EXPECT_EQ(caught, "broken");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnceAndSeveralAwaitersGetTheValue) {
    Task<int> value = ValueAfterAFrame(3);
    std::vector<int> got;
    auto awaitValue = [&]() -> Task<> { got.push_back(co_await value); };
    Task<> first = awaitValue();
    Task<> second = awaitValue();
    Frame();
    EXPECT_EQ(got, (std::vector<int>{3, 3}));
    // `value` is already done, so this awaiter runs to its end inside the call, without a frame.
    Task<> late = awaitValue();
    EXPECT_TRUE(late.IsDone());
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(TaskTest, ADroppedTaskStillRunsToItsEnd) {
    bool finished = false;
    auto body = [&]() -> Task<> {
        co_await NextFrame();
        co_await NextFrame();
        finished = true;
    };
    (void)body();
    Frame();
    EXPECT_FALSE(finished);
    Frame();
    EXPECT_TRUE(finished);
}

TEST_F(TaskTest, AFailureNobodyObservedIsLoggedOnce) {
    (void)FailAfterAFrame("lost");
    // No handle holds the task any more, so its failure is logged as soon as it ends.
    Frame();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[Task] Unobserved failure: lost"}));
}

TEST_F(TaskTest, AHeldFailedTaskIsReportedWhenReleasedUnlessItsErrorWasRead) {
    {
        Task<int> unread = FailAfterAFrame("unread");
        Task<int> read = FailAfterAFrame("read");
        Frame();
        // Both tasks have failed, but their handles still let someone read the errors, so nothing
        // is logged yet.
        EXPECT_TRUE(Errors().empty());
        ASSERT_TRUE(read.Error());
    }
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[Task] Unobserved failure: unread"}));
}

TEST_F(TaskTest, ResultBeforeTheEndOrOfAFailedTaskThrowsLogicError) {
    Task<int> pending = ValueAfterAFrame(1);
    Task<int> failed = FailAfterAFrame("x");
    EXPECT_THROW((void)pending.Result(), std::logic_error);
    Frame();
    EXPECT_EQ(pending.Result(), 1);
    // A runtime_error is not a logic_error, so this also shows that Result() does not rethrow the
    // task's own exception.
    EXPECT_THROW((void)failed.Result(), std::logic_error);
    EXPECT_TRUE(failed.Failed());
}

TEST_F(TaskTest, AwaitingAnEmptyTaskThrowsLogicError) {
    bool threw = false;
    auto body = [&]() -> Task<> {
        try {
            co_await Task<int>();
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    Task<> task = body();
    // No frame has run: the await throws while body() is still being called.
    EXPECT_TRUE(threw);
}
