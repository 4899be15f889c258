/*
 * Checks how a slot hands out its installed service and how the Subscription from Install() ends
 * that install. Get() answers with the latest install still live and falls back to an older one
 * when that ends. The cases cover handles that end out of order, are moved, outlive their slot or
 * end from inside the installed function.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ServiceSlot.h"

using engine::ServiceSlot;
using engine::Subscription;

TEST(ServiceSlot, EmptyUntilInstalledAndEmptyAgainWhenTheHandleEnds) {
    ServiceSlot<int*> slot;
    int service = 7;
    EXPECT_FALSE(slot.IsInstalled());
    EXPECT_EQ(slot.Get(), nullptr);
    {
        Subscription installed = slot.Install(&service);
        EXPECT_TRUE(slot.IsInstalled());
        EXPECT_EQ(slot.Get(), &service);
    }
    EXPECT_FALSE(slot.IsInstalled());
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(ServiceSlot, TheLatestLiveInstallAnswersWhicheverOrderHandlesEnd) {
    ServiceSlot<std::string*> slot;
    std::string first = "first", second = "second", third = "third";
    Subscription a = slot.Install(&first);
    Subscription b = slot.Install(&second);
    std::optional<Subscription> c = slot.Install(&third);
    EXPECT_EQ(slot.Get(), &third);
    b.Reset();  // an older install ending leaves the current one alone
    EXPECT_EQ(slot.Get(), &third);
    // The second install has already ended, so the slot falls back past it to the first.
    c.reset();
    EXPECT_EQ(slot.Get(), &first);
    a.Reset();
    a.Reset();  // twice is harmless
    EXPECT_FALSE(slot.IsInstalled());
}

TEST(ServiceSlot, AMovedHandleKeepsTheInstallAndAResetOneEndsIt) {
    ServiceSlot<int*> slot;
    int service = 1;
    Subscription moved;
    {
        Subscription original = slot.Install(&service);
        // The moved-from handle leaves scope right after this, and its destructor must not end the
        // install.
        moved = std::move(original);
    }
    EXPECT_EQ(slot.Get(), &service);
    // Assigning over a live handle ends the install it held.
    moved = Subscription();
    EXPECT_FALSE(slot.IsInstalled());
}

TEST(ServiceSlot, AHandleMayOutliveItsSlot) {
    int service = 1;
    Subscription installed;
    {
        ServiceSlot<int*> slot;
        installed = slot.Install(&service);
    }
    EXPECT_FALSE(installed.Active());
    installed.Reset();
}

TEST(ServiceSlot, AFunctionThatUninstallsItselfWhileRunningFinishes) {
    ServiceSlot<std::function<int()>> slot;
    std::optional<Subscription> installed;
    auto marker = std::make_shared<int>(42);
    installed = slot.Install([&installed, marker] {
        installed.reset();  // the slot's copy is gone; the caller's copy keeps `marker` alive
        return *marker;
    });
    EXPECT_EQ(slot.Get()(), 42);
    EXPECT_FALSE(slot.IsInstalled());
    // The slot's copy and the caller's copy are both gone, so the local `marker` is the last
    // owner.
    EXPECT_EQ(marker.use_count(), 1);
}

TEST(ServiceSlot, ASharedServiceIsReleasedWhenUninstalled) {
    ServiceSlot<std::shared_ptr<int>> slot;
    auto service = std::make_shared<int>(3);
    std::weak_ptr<int> watch = service;
    {
        // Moving leaves the slot's side with the only strong reference, so `watch` expires once
        // the install ends.
        Subscription installed = slot.Install(std::move(service));
        EXPECT_EQ(*slot.Get(), 3);
    }
    EXPECT_TRUE(watch.expired());
}
