/*
 * Checks the overlay that covers a rectangle while something loads and keeps input away from it.
 * The overlay's static methods keep one overlay per target: Show makes it from a named template or
 * returns the one already there, Find looks it up and Hide removes it. That registry outlives a
 * scene, so the fixture's base resets it around each test. The registration ends with the Hide
 * call, but the overlay's object leaves the scene with a later frame, which is why the tests step
 * a frame before counting children.
 */
#include "engine/ui/CanvasGroup.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/LoadingOverlayUI.h"

namespace {

using engine::ui::RectTransform;

class LoadingOverlayUITest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        engine::ObjectTemplates::Register("Overlay", [](engine::GameObject& object) {
            auto& rect = object.AddComponent<RectTransform>();
            // Size and place are wrong on purpose: an overlay that kept 10 x 10 at (40, 40) would
            // not cover the 400 x 300 target, so the first test can tell that Show fits it.
            rect.sizeDelta = {10, 10};
            rect.anchoredPosition = {40, 40};
            object.AddComponent<LoadingOverlayUI>();
        });
        // The world comes first, since the canvas and the target are created in the active scene.
        StartWorld();
        canvas = &MakeCanvas();
        target = &MakeRect(canvas->gameObject(), "Target", 400, 300);
    }

    // Both point to objects the scene owns. A test that destroys the target must not use the
    // pointer after that.
    RectTransform* canvas = nullptr;
    RectTransform* target = nullptr;
};

TEST_F(LoadingOverlayUITest, CoversItsTargetAndBlocksInput) {
    LoadingOverlayUI* overlay = LoadingOverlayUI::Show(target, "Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject().Parent(), &target->gameObject());
    const RectTransform& rect = *RectTransform::Of(overlay->gameObject());
    EXPECT_EQ(rect.GetRect().w, 400);
    EXPECT_EQ(rect.GetRect().h, 300);
    EXPECT_EQ(rect.LocalPosition(), (engine::ui::Vec2{0, 0}));
    // The template adds no CanvasGroup, so the overlay has to get one by itself.
    ASSERT_TRUE(overlay->canvasGroup);
    EXPECT_TRUE(overlay->canvasGroup->blocksRaycasts);
    EXPECT_EQ(overlay->target.Get(), target);
}

TEST_F(LoadingOverlayUITest, OneOverlayPerTargetAndOneHideRemovesIt) {
    LoadingOverlayUI* first = LoadingOverlayUI::Show(target, "Overlay");
    // A second Show gives back the same overlay and does not count up, so two Shows need only one
    // Hide.
    EXPECT_EQ(LoadingOverlayUI::Show(target, "Overlay"), first);
    EXPECT_EQ(target->gameObject().ChildCount(), 1u);
    EXPECT_EQ(LoadingOverlayUI::Count(), 1);
    LoadingOverlayUI::Hide(target);
    EXPECT_EQ(LoadingOverlayUI::Find(target), nullptr);
    Frame();
    EXPECT_EQ(target->gameObject().ChildCount(), 0u);
    EXPECT_EQ(LoadingOverlayUI::Count(), 0);
}

TEST_F(LoadingOverlayUITest, MissingTargetOrTemplateShowsNothing) {
    EXPECT_EQ(LoadingOverlayUI::Show(nullptr, "Overlay"), nullptr);
    EXPECT_TRUE(log.Contains("Target RT is null! Will not spawn Loading!"));
    EXPECT_EQ(LoadingOverlayUI::Show(target, "No such template"), nullptr);
    EXPECT_EQ(LoadingOverlayUI::Show(target, ""), nullptr);
    // One error for each of the three refused calls, and none of them leaves a half-made child
    // under the target.
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_EQ(target->gameObject().ChildCount(), 0u);
}

TEST_F(LoadingOverlayUITest, HidingWithoutAnOverlayOrATargetDoesNothing) {
    LoadingOverlayUI::Hide(target);
    LoadingOverlayUI::Hide(nullptr);
    RectTransform& other = MakeRect(canvas->gameObject(), "Other");
    LoadingOverlayUI::Show(&other, "Overlay");
    LoadingOverlayUI::Hide(target);
    // Hiding a target that has no overlay leaves the overlay of another target alone and logs no
    // error.
    EXPECT_EQ(LoadingOverlayUI::Count(), 1);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LoadingOverlayUITest, ADestroyedTargetTakesItsRegistrationAlong) {
    LoadingOverlayUI::Show(target, "Overlay");
    // Nobody calls Hide here; the count below shows that the registration goes with the destroyed
    // target.
    engine::Destroy(target->gameObject());
    Frame();
    EXPECT_EQ(LoadingOverlayUI::Count(), 0);
    // A new object in the same place in memory must not find the old overlay.
    RectTransform& next = MakeRect(canvas->gameObject(), "Next");
    EXPECT_EQ(LoadingOverlayUI::Find(&next), nullptr);
    LoadingOverlayUI* fresh = LoadingOverlayUI::Show(&next, "Overlay");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().Parent(), &next.gameObject());
}

TEST_F(LoadingOverlayUITest, AnOverlayNobodyHidesGoesAfterItsTimeOut) {
    LoadingOverlayUI::Show(target, "Overlay");
    // One second short of the limit the overlay is still up. The next step of two seconds ends one
    // second past it, and one more frame lets the object leave the scene.
    Frame(LoadingOverlayUI::TIMEOUT_SECONDS - 1);
    EXPECT_EQ(LoadingOverlayUI::Count(), 1);
    Frame(2);
    Frame();
    EXPECT_EQ(LoadingOverlayUI::Count(), 0);
    EXPECT_EQ(target->gameObject().ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("[LoadingOverlayUI] Nothing ended the wait in time"));
    // Shown again, it waits the whole time again.
    LoadingOverlayUI::Show(target, "Overlay");
    // Time left over from the first wait would end this second overlay early.
    Frame(LoadingOverlayUI::TIMEOUT_SECONDS - 1);
    EXPECT_EQ(LoadingOverlayUI::Count(), 1);
}

TEST_F(LoadingOverlayUITest, TheInstanceHideHidesItsOwnTarget) {
    LoadingOverlayUI* overlay = LoadingOverlayUI::Show(target, "Overlay");
    // The instance needs no argument, as it knows the target it was shown on. The pointer is not
    // used after this call, since the object goes with the next frame.
    overlay->Hide();
    Frame();
    EXPECT_EQ(LoadingOverlayUI::Count(), 0);
    EXPECT_EQ(target->gameObject().ChildCount(), 0u);
}

}  // namespace
