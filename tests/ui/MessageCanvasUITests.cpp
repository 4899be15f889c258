/*
 * Checks the hint that floats over a map cell: which hint is the shared instance while one
 * replaces another, how a message is sized and placed from a world point through the main camera,
 * and how it is held inside the 1920 by 1080 canvas. The fixture starts an empty scene with one
 * canvas, and each test adds the hints and, where placement matters, the camera first.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/MessageCanvasUI.h"
#include "ui/UiKit.h"

namespace {

class MessageCanvasUITest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        canvas = &MakeCanvas().gameObject();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    MessageCanvasUI& MakeHint(const char* name = "Placement Hint") {
        return UiKit::Fill(*canvas, name).gameObject().AddComponent<MessageCanvasUI>();
    }
    // The pixel size matches the canvas the edge test measures against, so screen points and
    // canvas units compare one to one.
    engine::Camera& MakeCamera() {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject("Main Camera");
        object.SetTag(engine::Camera::kMainTag);
        object.transform().position = {0.0f, 9.0f, -5.5f};
        object.transform().eulerDegrees = {56.0f, 0.0f, 0.0f};
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.SetPixelSize(1920, 1080);
        return camera;
    }
    // The hint's canvas rectangle.
    static engine::ui::Rect Box(const MessageCanvasUI& hint) { return hint.rt->CanvasRect(); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(MessageCanvasUITest, DestroyingAnOldHintKeepsTheNewOnesInstance) {
    MessageCanvasUI& first = MakeHint("First");
    EXPECT_EQ(MessageCanvasUI::Instance(), &first);
    MessageCanvasUI& second = MakeHint("Second");
    EXPECT_EQ(MessageCanvasUI::Instance(), &second);
    engine::Destroy(first.gameObject());
    // The destroyed hint goes with the frame, so the instance is read only after it; the old
    // hint's end must clear the instance only if it is still its own.
    Frame();
    EXPECT_EQ(MessageCanvasUI::Instance(), &second);
    engine::Destroy(second.gameObject());
    Frame();
    EXPECT_EQ(MessageCanvasUI::Instance(), nullptr);
}

TEST_F(MessageCanvasUITest, TheHintFloatsOverItsCellSizedToItsTextAndFollowsTheCamera) {
    engine::Camera& camera = MakeCamera();
    MessageCanvasUI& hint = MakeHint();
    EXPECT_FALSE(hint.Shown());
    hint.ShowMessage("Not enough energy", {1.0f, 0.0f, 2.0f});
    ASSERT_TRUE(hint.Shown());
    EXPECT_EQ(hint.messageText->Text(), "Not enough energy");
    const float textWidth = hint.messageText->GetPreferredSize(900).x;
    EXPECT_FLOAT_EQ(hint.messageBackRt->Size().x, textWidth + hint.addWidthOffset);
    // Its bottom centre stands just above the point the camera sees.
    const auto pixel = camera.WorldToScreenPoint(hint.WorldPoint());
    ASSERT_TRUE(pixel.has_value());
    const engine::ui::Rect at = Box(hint);
    EXPECT_NEAR(at.Center().x, pixel->x, 1.0f);
    // The two heights are measured from opposite edges, so the pixel's is taken from 1080: a point
    // at 600 expects the box at 480 + 24 = 504.
    EXPECT_NEAR(at.y, 1080 - pixel->y + 24, 1.0f);
    // The camera moves on: the hint goes with the cell.
    camera.gameObject().transform().position.x += 2.0f;
    Frame();
    EXPECT_LT(Box(hint).Center().x, at.Center().x - 50);
    hint.Disable();
    EXPECT_FALSE(hint.Shown());
    EXPECT_TRUE(hint.Message().empty());
}

TEST_F(MessageCanvasUITest, AHintNearTheEdgeStaysOnTheScreen) {
    MakeCamera();
    MessageCanvasUI& hint = MakeHint();
    // The points lie far to the left, far to the right and far ahead. No frame runs in between, so
    // ShowMessage itself has to do the clamping.
    for (const glm::vec3 point : {glm::vec3{-40, 0, 2}, glm::vec3{40, 0, 2}, glm::vec3{0, 0, 60}}) {
        hint.ShowMessage("A building is in the way", point);
        const engine::ui::Rect at = Box(hint);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.Right(), 1920);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.Bottom(), 1080);
    }
}

}  // namespace
