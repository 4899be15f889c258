/*
 * Checks that Instantiate makes an object from a function registered under a name, and that the
 * hooks of its parts wait until that function has filled the object completely. An unknown name
 * still gives an object, plus an error in the log.
 */
#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Scene.h"
#include "support/LogRecorder.h"

namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::ObjectTemplates;
using engine::SceneManager;
using scene_test::Recorder;
using ::testing::ElementsAre;

class ObjectTemplatesTest : public scene_test::SceneTest {};

// Finds its sibling in Awake: the template's other parts exist by then.
struct NeedsSibling : engine::Component {
    Recorder* sibling = nullptr;
    void Awake() override { sibling = gameObject().FindChild("body")->GetComponent<Recorder>(); }
};

TEST_F(ObjectTemplatesTest, InstantiateFillsTheObjectBeforeAnythingAwakens) {
    ObjectTemplates::Register("Dialog", [this](GameObject& object) {
        // Added before "body" exists. If Awake ran during AddComponent, as it does outside a
        // template, the search for the child would find nothing.
        object.AddComponent<NeedsSibling>();
        SceneManager::Active().CreateObject("body", &object).AddComponent<Recorder>(journal, "body");
        // Checked inside the builder: the recorder is already attached, but its hooks are still
        // held back.
        EXPECT_TRUE(journal.empty());
    });
    GameObject& parent = SceneManager::Active().CreateObject("canvas");
    GameObject& dialog = Instantiate("Dialog", &parent);

    EXPECT_TRUE(ObjectTemplates::Has("Dialog"));
    EXPECT_EQ(dialog.Name(), "Dialog");
    EXPECT_EQ(dialog.Parent(), &parent);
    ASSERT_NE(dialog.GetComponent<NeedsSibling>(), nullptr);
    EXPECT_NE(dialog.GetComponent<NeedsSibling>()->sibling, nullptr);
    // Both hooks have run by the time Instantiate returns, without a frame.
    EXPECT_THAT(journal, ElementsAre("body:Awake", "body:OnEnable"));
}

TEST_F(ObjectTemplatesTest, UnknownTemplateLogsAnErrorAndGivesAnEmptyObjectOfThatName) {
    test_support::LogRecorder logged;
    GameObject& object = Instantiate("Audio Manager");

    EXPECT_FALSE(ObjectTemplates::Has("Audio Manager"));
    EXPECT_EQ(object.Name(), "Audio Manager");
    // The caller gets a reference, so there has to be an object even on failure; it is bare and
    // stands at the root.
    EXPECT_EQ(object.ComponentCount(), 0u);
    EXPECT_EQ(object.Parent(), nullptr);
    EXPECT_THAT(logged.At(engine::LogLevel::Error),
                ElementsAre("[Scene] Unknown object template: \"Audio Manager\""));
}

}  // namespace
