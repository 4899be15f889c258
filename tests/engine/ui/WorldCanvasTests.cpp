#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Vec2;

// A world-space canvas: an in-map label board standing in the 3D scene.
class WorldCanvasTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject& eye = engine::SceneManager::Active().CreateObject("camera");
        eye.SetTag(engine::Camera::kMainTag);
        eye.transform().position = {0, 0, -10};
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetPixelSize(1920, 1080);
        engine::ui::Screen::SetSize(1920, 1080);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, ScreenPointsLandOnTheBoardThroughTheCamera) {
    Canvas& canvas = MakeCanvas("board");
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.worldUnitsPerUnit = 0.01f;
    auto* rect = engine::ui::RectTransform::Of(canvas.gameObject());
    rect->sizeDelta = {400, 100};
    ASSERT_TRUE(canvas.CanMapScreenPoints());

    // The board faces the camera at the centre of the view: the screen centre is its own origin.
    const Vec2 centre = canvas.ScreenToCanvas({960, 540});
    EXPECT_NEAR(centre.x, 0, 1e-2);
    EXPECT_NEAR(centre.y, 0, 1e-2);
    const auto back = canvas.CanvasToScreen({100, 50});
    ASSERT_TRUE(back.has_value());
    const Vec2 again = canvas.ScreenToCanvas(*back);
    EXPECT_NEAR(again.x, 100, 1e-2);
    EXPECT_NEAR(again.y, 50, 1e-2);
    EXPECT_GT(back->x, 960);  // right of centre
    EXPECT_LT(back->y, 540);  // above centre, screen y runs down

    auto& image =
        MakeRect(canvas.gameObject(), "label back", 200, 50).gameObject().AddComponent<engine::ui::Image>();
    EXPECT_TRUE(image.rectTransform()->ContainsScreenPoint({960, 540}));
}

}  // namespace
