/*
 * Checks the order in which an event calls its handlers and what happens when the list changes, or
 * the event itself goes away, while a raise is under way. Handlers are removed by token or by an
 * owning subscription handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1);
}

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int v) { calls.push_back(v * 10 + 1); });
    event.Add([&](int v) { calls.push_back(v * 10 + 2); });
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{31, 32}));
}

TEST(Event, UnsubscribeDuringRaiseSkipsTheRemovedHandlerAndAddedOnesWaitForTheNextRaise) {
    Event<> event;
    std::vector<char> calls;
    // Captured by reference, because the token is known only after the first handler has been
    // added.
    Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back('a');
        event.Remove(second);
        event.Add([&] { calls.push_back('c'); });
    });
    second = event.Add([&] { calls.push_back('b'); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    calls.clear();
    event.Raise();
    // The first handler adds another 'c' in this raise, which again has to wait, so only one is
    // called. Its second Remove uses a token that is already gone and must do nothing.
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    Event<>::Token self = 0;
    self = event->Add([&] {
        ++calls;
        event->Remove(self);
        // The event dies while its Raise is still on the stack, so Raise may not touch the event's
        // members once this handler returns.
        event.reset();
    });
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
}

TEST(Event, OwnedSubscriptionEndsWithItsHandleAndMayOutliveTheEvent) {
    int calls = 0;
    engine::Subscription outlives;
    {
        Event<> event;
        {
            auto sub = event.Subscribe([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(calls, 1);
        outlives = event.Subscribe([&] { ++calls; });
        EXPECT_TRUE(outlives.Active());
    }
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();
}
