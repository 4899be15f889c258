/*
 * Checks a pool that hands out row components and takes them back through four callbacks. A row is
 * created under an inactive holder, moves to a panel when it is taken and returns to the holder on
 * release. Each callback writes its name into the journal, so the tests can tell creation, reuse
 * and destruction apart and compare them with the pool's own counts.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/ObjectPool.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::ui::ObjectPool;

// A pooled row: a component on an object that lives under the holder while it waits.
class Row : public engine::Component {};

class ObjectPoolTest : public ui_test::UiTest {
protected:
    // The pool of the panels: create under the inactive holder, get moves under the panel and
    // activates, release moves back, destroy removes the object while it still lives.
    ObjectPool<Row> MakePool(int capacity, int maxSize) {
        holder = &SceneManager::Active().CreateObject("Holder");
        // No callback sets the active flag of a row; whether it is active in the scene follows
        // from its parent.
        holder->SetActive(false);
        panel = &SceneManager::Active().CreateObject("Panel");
        // The callbacks capture the fixture and read holder and panel when they run, so a test can
        // point holder at another object later. The fixture must outlive the pool.
        return ObjectPool<Row>({[this] {
                                    journal.push_back("create");
                                    GameObject& object = SceneManager::Active().CreateObject("row", holder);
                                    return &object.AddComponent<Row>();
                                },
                                [this](Row& row) {
                                    journal.push_back("get");
                                    row.gameObject().SetParent(panel);
                                },
                                [this](Row& row) {
                                    journal.push_back("release");
                                    row.gameObject().SetParent(holder);
                                },
                                [this](Row& row) {
                                    journal.push_back("destroy");
                                    engine::Destroy(row.gameObject());
                                }},
                               capacity, maxSize);
    }

    GameObject* holder = nullptr;
    GameObject* panel = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ObjectPoolTest, ReusesReleasedItemsAndCreatesOnlyWhenNoneWait) {
    auto pool = MakePool(12, 60);
    Row* first = pool.Get();
    pool.Release(first);
    Row* again = pool.Get();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->gameObject().Parent(), panel);
    // Two gets but a single create: the second get took the waiting row.
    EXPECT_THAT(journal, ::testing::ElementsAre("create", "get", "release", "get"));
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(pool.CountInactive(), 0);
}

TEST_F(ObjectPoolTest, ItemsBeyondTheMaximumAreDestroyedOnRelease) {
    auto pool = MakePool(2, 2);
    std::vector<Row*> rows;
    // The maximum of 2 does not limit how many rows can be out at once; it applies to those that
    // wait.
    for (int i = 0; i < 4; ++i) rows.push_back(pool.Get());
    // The first two releases fill the pool, and the third and fourth row are destroyed, which
    // brings CountAll from 4 down to 2.
    for (Row* row : rows) pool.Release(row);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "destroy"), 2);
    EXPECT_FALSE(holder->ActiveSelf());
    // The surplus rows also went through the release callback before destroy, so all four hang
    // under the holder for now.
    EXPECT_EQ(holder->ChildCount(), 4u);  // two of them go at the end of the frame
    Frame();
    EXPECT_EQ(holder->ChildCount(), 2u);
}

TEST_F(ObjectPoolTest, RefusesAnItemReleasedTwice) {
    auto pool = MakePool(4, 10);
    Row* row = pool.Get();
    pool.Release(row);
    std::vector<std::string> errors;
    {
        // Lives only for this block, so it collects the messages of the second release and nothing
        // later.
        engine::ScopedLogSink sink(
            [&](const std::string& message, const std::string&, engine::LogLevel level) {
                if (level == engine::LogLevel::Error) errors.push_back(message);
            });
        // Keeps the expected error out of the test output; the level goes back to Info right
        // after.
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        pool.Release(row);
        engine::Log::SetStderrLevel(engine::LogLevel::Info);
    }
    // A second entry for the same row would let two later gets hand out one object twice.
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("already in the pool")));
}

TEST_F(ObjectPoolTest, SkipsAWaitingItemThatWasDestroyedElsewhere) {
    auto pool = MakePool(4, 10);
    Row* row = pool.Get();
    pool.Release(row);
    engine::Destroy(*holder);  // the holder goes, and the waiting row with it
    // The destruction takes effect at the end of the frame, so it has to pass before the pool is
    // asked again.
    Frame();
    // The create callback parents new rows to holder, so the pointer to the destroyed object must
    // be replaced before Get.
    holder = &SceneManager::Active().CreateObject("New holder");
    Row* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    // The lost row has left the count: two were created, but only the fresh one is known to the
    // pool.
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "create"), 2);
}

TEST_F(ObjectPoolTest, ClearDestroysTheWaitingItemsOnly) {
    auto pool = MakePool(4, 10);
    Row* out = pool.Get();
    // The first row is still out, so this get creates a second one.
    Row* waiting = pool.Get();
    pool.Release(waiting);
    pool.Clear();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "destroy"), 1);
    EXPECT_EQ(pool.CountInactive(), 0);
    // The row that is out belongs to its user, so Clear must leave it alone.
    EXPECT_FALSE(out->IsDestroying());
}

}  // namespace
