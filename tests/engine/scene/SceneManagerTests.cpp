/*
 * Checks how scenes follow one another and how objects are looked up in them. Scenes are
 * registered as named builder functions; a load is only a request, carried out at the end of the
 * frame, when the old scene is destroyed and the new one built. Objects marked to be kept move to
 * a separate scene that outlives loads and ends with World::Shutdown. The lookups differ in
 * whether they see inactive objects, and an asynchronous load reports success or failure through
 * its task.
 */
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/LogRecorder.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::World;
using scene_test::Recorder;
using ::testing::ElementsAre;

class SceneManagerTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The builder runs when the scene is loaded, not here, and it writes to this fixture's
        // journal, so each load adds a fresh recorder to the list.
        SceneManager::Register("Menu", [this](Scene& scene) {
            scene.CreateObject("menu").AddComponent<Recorder>(journal, "menu");
        });
        SceneManager::Register("Main", [this](Scene& scene) {
            scene.CreateObject("main").AddComponent<Recorder>(journal, "main");
        });
    }
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    World::Start("Menu");
    // Gets the menu's Start out of the way, so that the journal cleared below begins with an
    // Update.
    World::Frame();
    const Ref<GameObject> menu(SceneManager::Active().Roots().front());
    std::vector<std::string> loaded;
    // Subscribed once Menu is already running, so only the load of Main is recorded.
    auto subscription =
        SceneManager::SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    journal.clear();

    SceneManager::LoadScene("Main");
    // The request alone changes nothing: the old scene stays active and its objects alive until
    // the frame ends.
    EXPECT_EQ(SceneManager::ActiveName(), "Menu");
    EXPECT_TRUE(menu);
    World::Frame();

    EXPECT_EQ(SceneManager::ActiveName(), "Main");
    EXPECT_FALSE(menu);
    EXPECT_THAT(loaded, ElementsAre("Main"));
    // The old scene finishes its frame and is taken down before the new one awakens; Main gets no
    // frame hooks yet.
    EXPECT_THAT(journal, ElementsAre("menu:Update", "menu:LateUpdate", "menu:OnDisable", "menu:OnDestroy",
                                     "main:Awake", "main:OnEnable"));
    World::Frame();
    // Six entries came before, so index 6 is the first hook of the new frame.
    EXPECT_EQ(journal[6], "main:Start");
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndChangesNothing) {
    World::Start("Menu");
    test_support::LogRecorder logged;
    SceneManager::LoadScene("Nowhere");
    // The frame gives a wrongly accepted request the chance to take effect before the active scene
    // is checked.
    World::Frame();
    EXPECT_EQ(SceneManager::ActiveName(), "Menu");
    EXPECT_THAT(logged.At(engine::LogLevel::Error), ElementsAre("[Scene] Unknown scene: \"Nowhere\""));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsWithTheirChildren) {
    World::Start("Menu");
    GameObject& service = SceneManager::Active().CreateObject("service");
    GameObject& part = SceneManager::Active().CreateObject("part", &service);
    part.AddComponent<Recorder>(journal, "part");
    // Only the service is named; its child goes along with it.
    SceneManager::DontDestroyOnLoad(service);
    const Ref<GameObject> serviceRef(service);

    SceneManager::LoadScene("Main");
    World::Frame();
    SceneManager::LoadScene("Menu");
    World::Frame();

    ASSERT_TRUE(serviceRef);
    EXPECT_EQ(&service.GetScene(), &SceneManager::Kept());
    // The recorder of the active scene is found ahead of the kept one, even though the kept one is
    // older.
    EXPECT_EQ(SceneManager::FindFirst<Recorder>(),
              SceneManager::Active().Roots().front()->GetComponent<Recorder>());
    // The menu's own recorder and the kept part; the one in Main went with its scene.
    EXPECT_EQ(SceneManager::FindAll<Recorder>().size(), 2u);
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("part:OnDestroy")));

    // Kept objects survive loads but not the end of the world, and they get their OnDestroy then.
    World::Shutdown();
    EXPECT_FALSE(serviceRef);
    EXPECT_THAT(journal, ::testing::Contains("part:OnDestroy"));
}

TEST_F(SceneManagerTest, ObjectsCreatedBeforeTheFirstSceneJoinIt) {
    // The active scene can be used before any scene has been started.
    GameObject& early = SceneManager::Active().CreateObject("early");
    const Ref<GameObject> ref(early);
    World::Start("Menu");
    EXPECT_TRUE(ref);
    EXPECT_EQ(&early.GetScene(), &SceneManager::Active());
    // Having joined Menu, the early object has no special standing and is destroyed with that
    // scene.
    SceneManager::LoadScene("Main");
    World::Frame();
    EXPECT_FALSE(ref);
}

struct Marker : engine::Component {};

TEST_F(SceneManagerTest, FindFirstIncludesInactiveObjectsUnlessAskedNotTo) {
    World::Start("Menu");
    GameObject& panel = SceneManager::Active().CreateObject("panel");
    GameObject& inner = SceneManager::Active().CreateObject("inner", &panel);
    Marker& marker = inner.AddComponent<Marker>();
    // The marker's own object stays switched on; it is inactive only through its parent.
    panel.SetActive(false);

    EXPECT_EQ(SceneManager::FindFirst<Marker>(), &marker);
    EXPECT_EQ(SceneManager::FindFirst<Marker>(false), nullptr);
    panel.SetActive(true);
    EXPECT_EQ(SceneManager::FindFirst<Marker>(false), &marker);
}

TEST_F(SceneManagerTest, FindWithTagAnswersOnlyActiveObjects) {
    World::Start("Menu");
    GameObject& hidden = SceneManager::Active().CreateObject("hidden");
    hidden.SetTag("Barter Button");
    hidden.SetActive(false);
    // Unlike FindFirst, the lookup by tag passes over inactive objects without being told to.
    EXPECT_EQ(SceneManager::FindWithTag("Barter Button"), nullptr);

    GameObject& holder = SceneManager::Active().CreateObject("holder");
    GameObject& shown = SceneManager::Active().CreateObject("shown", &holder);
    shown.SetTag("Barter Button");
    EXPECT_EQ(SceneManager::FindWithTag("Barter Button"), &shown);
    // The tagged object is not touched itself; an inactive parent is enough to hide it from the
    // lookup.
    holder.SetActive(false);
    EXPECT_EQ(SceneManager::FindWithTag("Barter Button"), nullptr);
}

TEST_F(SceneManagerTest, LoadSceneAsyncCompletesInTheFrameAfterTheBuild) {
    World::Start("Menu");
    engine::Task<> load = SceneManager::LoadSceneAsync("Main");
    EXPECT_FALSE(load.IsDone());
    World::Frame();
    EXPECT_EQ(SceneManager::ActiveName(), "Main");
    // Main was built at the end of this frame, but the task is resumed only in the next one.
    // Whoever awaits it therefore finds the new scene with its Start hooks already run.
    EXPECT_FALSE(load.IsDone());
    World::Frame();
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Failed());
    EXPECT_THAT(journal, ::testing::Contains("main:Start"));
}

TEST_F(SceneManagerTest, LoadSceneAsyncOfAnUnknownSceneFails) {
    World::Start("Menu");
    engine::Task<> load = SceneManager::LoadSceneAsync("Nowhere");
    World::Frame();
    // An unknown name must finish the task as failed; a task left pending would keep its awaiter
    // waiting for a scene that never comes.
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(SceneManager::ActiveName(), "Menu");
}

}  // namespace
