/*
 * Covers the lifetime of game objects, their place in the tree and their transforms. Destroy only
 * marks an object and everything below it; the removal happens at the end of the frame, and from
 * then on each Ref to it reads as null. The tests hold such refs across World::Frame and compare
 * the journal of hooks. Reparenting, in contrast, takes effect at once, including the enabling and
 * disabling of components.
 */
#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

#include "SceneTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using engine::World;
using scene_test::Recorder;
using ::testing::ElementsAre;

class GameObjectTest : public scene_test::SceneTest {};

TEST_F(GameObjectTest, DestroyWaitsForTheEndOfTheFrameThenRefsReadNull) {
    GameObject& parent = SceneManager::Active().CreateObject("parent");
    GameObject& child = SceneManager::Active().CreateObject("child", &parent);
    auto& component = child.AddComponent<Recorder>(journal, "c");
    // Only the parent is destroyed below; the refs to the child and its component show that the
    // destruction reaches down the tree.
    const Ref<GameObject> parentRef(parent);
    const Ref<GameObject> childRef(child);
    const Ref<Recorder> componentRef(component);

    engine::Destroy(parent);
    // The ref still answers because the object exists until the frame ends; IsDestroying is what
    // tells a doomed object from a healthy one.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.IsDestroying());
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_EQ(SceneManager::Active().RootCount(), 1u);
    EXPECT_EQ(SceneManager::FindFirst<Recorder>(), nullptr);  // lookups already skip it

    World::Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(SceneManager::Active().RootCount(), 0u);
    EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"));
}

TEST_F(GameObjectTest, DestroyingAnotherObjectInsideUpdateSkipsItsRemainingHooks) {
    struct Killer : engine::Component {
        Ref<GameObject> victim;
        void Update() override {
            // Get gives null once the victim is gone, so a further Update would do nothing.
            if (GameObject* target = victim.Get()) engine::Destroy(*target);
        }
    };
    // The order of creation matters. The recorder is added before the Killer, yet the killer's
    // object is first in the scene and so updates first.
    GameObject& killer = SceneManager::Active().CreateObject("killer");
    GameObject& victim = SceneManager::Active().CreateObject("victim");
    victim.AddComponent<Recorder>(journal, "v");
    killer.AddComponent<Killer>().victim = victim;
    World::Frame();  // the victim's Start ran before any Update; its Update comes after the killer's

    EXPECT_THAT(journal, ElementsAre("v:Awake", "v:OnEnable", "v:Start", "v:OnDisable", "v:OnDestroy"));
    EXPECT_EQ(SceneManager::Active().RootCount(), 1u);
}

TEST_F(GameObjectTest, DestroyingAComponentKeepsItsObject) {
    GameObject& object = SceneManager::Active().CreateObject("thing");
    auto& component = object.AddComponent<Recorder>(journal, "a");
    const Ref<Recorder> ref(component);
    engine::Destroy(component);
    engine::Destroy(component);  // twice is harmless
    // No frame has passed, but a component marked for destruction is no longer found.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    World::Frame();

    EXPECT_FALSE(ref);
    EXPECT_EQ(object.ComponentCount(), 0u);
    // Two calls to Destroy still give just one OnDisable and one OnDestroy.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(GameObjectTest, OnDestroyMayDestroyOthersAndTheyGoInTheSameFrame) {
    struct Chain : engine::Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            // Runs in the middle of the removal at the end of the frame, so that removal has to go
            // on until no newly marked object is left.
            if (GameObject* target = next.Get()) engine::Destroy(*target);
        }
    };
    GameObject& first = SceneManager::Active().CreateObject("first");
    GameObject& second = SceneManager::Active().CreateObject("second");
    first.AddComponent<Chain>().next = second;
    engine::Destroy(first);
    World::Frame();
    EXPECT_EQ(SceneManager::Active().RootCount(), 0u);
}

TEST_F(GameObjectTest, ReparentingUnderItsOwnChildIsRefused) {
    GameObject& parent = SceneManager::Active().CreateObject("parent");
    GameObject& child = SceneManager::Active().CreateObject("child", &parent);
    // Detaching makes the child a second root, hence the count of 2; it is put back afterwards so
    // that the refused move starts from a plain parent and child.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(SceneManager::Active().RootCount(), 2u);
    child.SetParent(&parent);
    // Accepting this would tie the two into a ring that no root leads to. The call leaves both
    // links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.FindChild("child"), &child);
}

TEST_F(GameObjectTest, MovingUnderAnInactiveParentDisablesComponents) {
    GameObject& hidden = SceneManager::Active().CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& object = SceneManager::Active().CreateObject("thing");
    object.AddComponent<Recorder>(journal, "a");
    object.SetParent(&hidden);
    // No frame was run: the component is disabled during SetParent itself.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
}

TEST_F(GameObjectTest, WorldMatrixComposesParentTransforms) {
    GameObject& parent = SceneManager::Active().CreateObject("parent");
    parent.transform().position = {10, 0, 0};
    parent.transform().eulerDegrees = {0, 90, 0};
    parent.transform().scale = glm::vec3(2);
    GameObject& child = SceneManager::Active().CreateObject("child", &parent);
    child.transform().position = {1, 0, 0};

    // The scale applies first, then the rotation, then the position: (1, 0, 0) becomes (2, 0, 0),
    // then (0, 0, -2), then (10, 0, -2). Moving before turning would end at (0, 0, -12) instead.
    const glm::vec3 world = child.WorldPosition();
    // Yaw 90 degrees turns +x into -z; the parent's scale doubles the offset.
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    // Compared with a tolerance, as the sine and cosine of 90 degrees are not exact in floats.
    EXPECT_NEAR(world.y, 0.0f, 1e-5f);
    EXPECT_NEAR(world.z, -2.0f, 1e-5f);
}

}  // namespace
