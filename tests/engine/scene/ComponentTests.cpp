/*
 * Pins down when the scene calls a component's hooks, and how long the routines it owns may run.
 * Recorder components append "name:Hook" to the fixture's journal, so a test steps the world with
 * World::Frame and compares the whole list, which catches missing, repeated and misplaced calls
 * alike. Awake and OnEnable come with the adding, Start and the updates with a frame, OnDisable
 * and OnDestroy with the destruction.
 */
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/core/Awaitables.h"
#include "engine/core/RoutineOwner.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/LogRecorder.h"

namespace {

using engine::SceneManager;
using engine::World;
using scene_test::Recorder;
using ::testing::ElementsAre;

class ComponentLifecycle : public scene_test::SceneTest {};

TEST_F(ComponentLifecycle, RunsHooksInOrderFromCreationToDestruction) {
    engine::GameObject& object = SceneManager::Active().CreateObject("thing");
    object.AddComponent<Recorder>(journal, "a");
    // No frame has run yet: both hooks are called while the component is being added.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));

    World::Frame();
    World::Frame();
    engine::Destroy(object);  // from here on it gets no more frame hooks
    World::Frame();

    // Start appears once although several frames ran, and the third frame brings only the two
    // closing hooks.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                     "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(ComponentLifecycle, UnderAnInactiveParentOnlyAwakensUntilTheParentIsActivated) {
    engine::GameObject& parent = SceneManager::Active().CreateObject("parent");
    // Switched off before the child exists, so the child has not been active in the hierarchy for
    // a moment.
    parent.SetActive(false);
    engine::GameObject& child = SceneManager::Active().CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    World::Frame();
    EXPECT_THAT(journal, ElementsAre("c:Awake"));
    // The child's own flag stays set; only the answer that takes its parents into account is
    // false.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Start was held back during the inactive frame and comes now, just ahead of the first Update.
    World::Frame();
    parent.SetActive(false);
    World::Frame();

    EXPECT_THAT(journal,
                ElementsAre("c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate", "c:OnDisable"));
}

TEST_F(ComponentLifecycle, DisabledComponentSkipsFrameHooksButStillGetsDestroyed) {
    engine::GameObject& object = SceneManager::Active().CreateObject("thing");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    recorder.SetEnabled(false);
    World::Frame();
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    engine::Destroy(object);
    World::Frame();

    // Start is missing because the component was disabled before its first frame, and OnDisable is
    // not repeated at destruction because it had already run.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(ComponentLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Component {
        // Set only after AddComponent has returned, so Awake and OnEnable could not use it yet;
        // Update can.
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard the second frame would add another recorder and its hooks would
            // turn up in the journal.
            if (spawned) return;
            spawned = true;
            gameObject().AddComponent<Recorder>(*journal, "late");
        }
    };
    engine::GameObject& object = SceneManager::Active().CreateObject("thing");
    object.AddComponent<Spawner>().journal = &journal;
    World::Frame();
    // The new component gets no LateUpdate in this frame either, as its Start has not run.
    EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable"));
    World::Frame();
    EXPECT_THAT(journal,
                ElementsAre("late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"));
}

TEST_F(ComponentLifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Throwing : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    test_support::LogRecorder logged;
    engine::GameObject& object = SceneManager::Active().CreateObject("bad");
    object.AddComponent<Throwing>();
    // Added after the throwing component and on the same object, so its hooks show that the
    // exception ends one hook call and not the round.
    object.AddComponent<Recorder>(journal, "after");
    World::Frame();

    EXPECT_THAT(journal, ElementsAre("after:Awake", "after:OnEnable", "after:Start", "after:Update",
                                     "after:LateUpdate"));
    // The line names the hook and the object and ends with the text of the exception.
    EXPECT_THAT(logged.lines, ::testing::Contains("[Scene] Update of \"bad\" failed: boom"));
}

// Counts frames in a routine it owns.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    engine::RoutineHandle handle;

protected:
    void Start() override {
        // The lambda is no coroutine itself, it only calls one. Count keeps the component pointer
        // in its own frame, so it does not depend on the closure staying alive.
        handle = StartRoutine([this] { return Count(); });
    }

private:
    engine::Task<> Count() {
        // The loop has no end of its own and stops only when its owner stops it; without the
        // co_await it would never hand the frame back.
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

TEST_F(ComponentLifecycle, RoutineStopsWhenItsComponentIsDestroyed) {
    engine::GameObject& object = SceneManager::Active().CreateObject("thing");
    Ticker& ticker = object.AddComponent<Ticker>();
    World::Frame();
    World::Frame();
    // One count per frame: the routine begins in the first and is resumed in the second.
    EXPECT_EQ(ticker.ticks, 2);
    // Copied out, because the ticker and its handle member are gone once the component is
    // destroyed.
    const engine::RoutineHandle handle = ticker.handle;
    ASSERT_TRUE(handle.IsRunning());

    engine::Destroy(ticker);
    World::Frame();  // still its frame: the tick in it resumes it once more
    World::Frame();
    World::Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(object.ComponentCount(), 0u);
}

TEST_F(ComponentLifecycle, RoutineStopsWhenItsObjectIsDeactivatedAndCannotStartOnAnInactiveOne) {
    engine::GameObject& object = SceneManager::Active().CreateObject("thing");
    Ticker& ticker = object.AddComponent<Ticker>();
    World::Frame();
    object.SetActive(false);
    // Deactivating stops the routine at once, with no frame in between.
    EXPECT_FALSE(ticker.handle.IsRunning());
    const int ticks = ticker.ticks;
    World::Frame();
    EXPECT_EQ(ticker.ticks, ticks);

    test_support::LogRecorder logged;
    // The refusal is visible to the caller too: the handle that comes back tests as false.
    EXPECT_FALSE(ticker.StartRoutine([]() -> engine::Task<> { co_return; }));
    EXPECT_THAT(logged.At(engine::LogLevel::Warning),
                ElementsAre("[Scene] Routine not started: \"thing\" is inactive or destroyed"));
}

}  // namespace
