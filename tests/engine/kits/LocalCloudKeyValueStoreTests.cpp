/*
 * Drives a file-backed key-value store through local writes, synchronisation, conflicts, failure
 * switches and user changes. Two stores built on one server folder but with separate cache folders
 * stand for two devices, so a value travels from one to the other only when the writer
 * synchronises first and the reader after it. Answers arrive through the shared scheduler, so a
 * test must tick it before it looks at a result. The scheduler is reset before and after each
 * test, which keeps a wait left by one test out of the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/kits/LocalCloudKeyValueStore.h"
#include "support/TempFolder.h"

using engine::CloudKeyValueStore;
using engine::LocalCloudKeyValueStore;
using Bytes = CloudKeyValueStore::Bytes;

namespace {

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }

class LocalCloudKeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Scheduler::Reset(); }
    void TearDown() override { engine::Scheduler::Reset(); }

    // Two devices of one account: a shared server folder, a cache each.
    LocalCloudKeyValueStore Device(const std::string& name) {
        // The first folder is the same for every name and the second differs, so "phone" and
        // "tablet" meet only on the server side.
        return LocalCloudKeyValueStore(_temp / "server", _temp / name);
    }

    // Synchronises and runs frames until the answer comes; the answer and how many frames it took.
    static std::pair<CloudKeyValueStore::Status, int> Sync(LocalCloudKeyValueStore& store) {
        // Stays empty until the callback runs, which lets the loop tell "not answered yet" from an
        // answer that reports failure.
        std::optional<CloudKeyValueStore::Status> answer;
        store.Synchronize([&](const CloudKeyValueStore::Status& status) { answer = status; });
        int frames = 0;
        // The limit of 100 frames turns a store that never answers into a failed status instead of
        // an endless loop.
        while (!answer && frames < 100) {
            engine::Scheduler::Tick();
            ++frames;
        }
        return {answer.value_or(CloudKeyValueStore::Status{false, "no answer"}), frames};
    }

    TempFolder _temp;
};

}  // namespace

TEST_F(LocalCloudKeyValueStoreTest, SetValueIsReadBackWithoutAnyChangeEvent) {
    LocalCloudKeyValueStore store = Device("a");
    int changes = 0;
    auto sub = store.SavedDataChanged.Subscribe([&](const CloudKeyValueStore::DataChange&) { ++changes; });
    ASSERT_TRUE(store.SetBytes("LocalPlayer_player", B("one")));
    EXPECT_EQ(store.GetBytes("LocalPlayer_player").value, B("one"));
    // A missing key is no error: the read has no value, yet its ok flag is true.
    EXPECT_FALSE(store.GetBytes("other").value.has_value());
    EXPECT_TRUE(store.GetBytes("other").ok);
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalCloudKeyValueStoreTest, KeysNeverBecomePaths) {
    LocalCloudKeyValueStore store = Device("a");
    // The key is made of parent-folder steps; it must act as plain text and be read back under
    // exactly the same spelling.
    ASSERT_TRUE(store.SetBytes("../../escape", B("x")));
    EXPECT_FALSE(std::filesystem::exists(_temp / "escape"));
    EXPECT_EQ(store.GetBytes("../../escape").value, B("x"));
    EXPECT_FALSE(store.SetBytes("", B("x")));
}

TEST_F(LocalCloudKeyValueStoreTest, SynchronizeAnswersOnALaterFrameThenRaisesItsEvent) {
    LocalCloudKeyValueStore store = Device("a");
    std::vector<std::string> order;
    auto sub = store.SynchronizeCompleted.Subscribe(
        [&](const CloudKeyValueStore::Status&) { order.push_back("event"); });
    bool answered = false;
    store.Synchronize([&](const CloudKeyValueStore::Status& status) {
        answered = status.ok;
        order.push_back("callback");
    });
    // The callback must not run inside Synchronize itself, so callers can finish their own setup
    // before the answer comes.
    EXPECT_FALSE(answered);
    engine::Scheduler::Tick();  // waits begun now are looked at from the next tick on
    engine::Scheduler::Tick();
    EXPECT_TRUE(answered);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
}

TEST_F(LocalCloudKeyValueStoreTest, AValuePushedByOneDeviceReachesTheOtherWithAChangeEvent) {
    LocalCloudKeyValueStore phone = Device("phone");
    LocalCloudKeyValueStore tablet = Device("tablet");
    ASSERT_TRUE(phone.SetBytes("k", B("from phone")));
    // The phone has to synchronise first, otherwise the server folder holds nothing for the tablet
    // to fetch.
    ASSERT_TRUE(Sync(phone).first);

    std::vector<CloudKeyValueStore::DataChange> changes;
    auto sub = tablet.SavedDataChanged.Subscribe(
        [&](const CloudKeyValueStore::DataChange& c) { changes.push_back(c); });
    ASSERT_TRUE(Sync(tablet).first);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].changedKeys, std::vector<std::string>{"k"});
    EXPECT_EQ(changes[0].reason, CloudKeyValueStore::ChangeReason::InitialSyncChange);
    EXPECT_EQ(tablet.GetBytes("k").value, B("from phone"));

    // The count staying at 1 shows that a synchronisation which brings nothing new raises no
    // change event.
    ASSERT_TRUE(Sync(tablet).first);  // nothing new on the server
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(LocalCloudKeyValueStoreTest, AConflictKeepsBothCopiesForTheHandlerAndPushesItsChoice) {
    LocalCloudKeyValueStore phone = Device("phone");
    LocalCloudKeyValueStore tablet = Device("tablet");
    ASSERT_TRUE(phone.SetBytes("k", B("phone")));
    ASSERT_TRUE(Sync(phone).first);
    // The tablet writes before it has ever seen the phone's value, so its next synchronisation
    // finds two different copies of "k".
    ASSERT_TRUE(tablet.SetBytes("k", B("tablet")));

    std::optional<CloudKeyValueStore::Snapshot> seen;
    auto sub = tablet.SavedDataChanged.Subscribe([&](const CloudKeyValueStore::DataChange& change) {
        // The snapshot is taken inside the event, while both copies can still be read; the write
        // that follows settles the conflict.
        seen = tablet.GetSnapshot(change.changedKeys.at(0));
        ASSERT_TRUE(tablet.SetBytes("k", *seen->cloud));  // the handler picks the server's copy
    });
    ASSERT_TRUE(Sync(tablet).first);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->cloud, B("phone"));
    EXPECT_EQ(seen->local, B("tablet"));
    EXPECT_EQ(tablet.GetSnapshot("k")->cloud, B("phone"));

    // The handler is still subscribed and would replace this value with the server's copy if a
    // change event came. The phone receiving "tablet again" therefore also shows that an ordinary
    // push after a settled conflict raises none.
    ASSERT_TRUE(tablet.SetBytes("k", B("tablet again")));
    ASSERT_TRUE(Sync(tablet).first);
    ASSERT_TRUE(Sync(phone).first);
    EXPECT_EQ(phone.GetBytes("k").value, B("tablet again"));
}

TEST_F(LocalCloudKeyValueStoreTest, SwitchesMakeItFailBeUnavailableOrSilent) {
    LocalCloudKeyValueStore store = Device("a");
    // Each switch is turned back before the next one is tried, so every failure below has a single
    // cause.
    store.SetFailing(true);
    EXPECT_FALSE(store.SetBytes("k", B("x")));
    EXPECT_FALSE(store.GetBytes("k").ok);
    EXPECT_FALSE(store.GetSnapshot("k").has_value());
    EXPECT_FALSE(Sync(store).first);
    store.SetFailing(false);

    store.SetAvailable(false);
    EXPECT_FALSE(store.IsAvailable());
    EXPECT_FALSE(store.SetBytes("k", B("x")));
    store.SetAvailable(true);

    // Without an active user, synchronising still answers, but with a failed status.
    store.SetActiveUser(std::nullopt);
    EXPECT_FALSE(Sync(store).first);
    store.SetActiveUser(CloudKeyValueStore::User{"u", CloudKeyValueStore::AccountStatus::Available});

    store.SetNeverAnswer(true);
    auto [status, frames] = Sync(store);
    // The error text is the one Sync supplies itself after 100 frames, which proves that the store
    // gave no answer, not even a failed one.
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, "no answer");
}

TEST_F(LocalCloudKeyValueStoreTest, ChangingTheUserRaisesUserChanged) {
    LocalCloudKeyValueStore store = Device("a");
    std::optional<CloudKeyValueStore::User> seen;
    auto sub = store.UserChanged.Subscribe(
        [&](const std::optional<CloudKeyValueStore::User>& user, const std::string&) { seen = user; });
    // No tick follows: the event is raised during this call, unlike the answer to Synchronize.
    store.SetActiveUser(CloudKeyValueStore::User{"player-2", CloudKeyValueStore::AccountStatus::Available});
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->userId, "player-2");
    EXPECT_EQ(store.ActiveUser()->userId, "player-2");
}

TEST_F(LocalCloudKeyValueStoreTest, AStoreDestroyedBeforeItsAnswerStaysSilent) {
    bool answered = false;
    {
        LocalCloudKeyValueStore store = Device("a");
        store.Synchronize([&](const CloudKeyValueStore::Status&) { answered = true; });
    }
    // Three ticks are more than the two an answer needs, so a callback that outlived the store
    // would show up here.
    for (int i = 0; i < 3; ++i) engine::Scheduler::Tick();
    EXPECT_FALSE(answered);
}
