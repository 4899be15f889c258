/*
 * Checks who may take the error banner down: the caller that showed it last, or any caller that
 * forces it. The fixture starts a world on an empty registered scene and attaches the component to
 * a fill on a new canvas, so each test begins with a hidden banner.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/ErrorMessageUI.h"
#include "ui/UiKit.h"

namespace {

class ErrorMessageUITest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        banner = &UiKit::Fill(MakeCanvas().gameObject(), "Error Banner")
                      .gameObject()
                      .AddComponent<ErrorMessageUI>();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    ErrorMessageUI* banner = nullptr;
    // Owners are told apart by address alone, so the values of these two integers never matter.
    int owner = 0;
    int other = 0;
};

TEST_F(ErrorMessageUITest, OnlyItsOwnerOrAForcedRequestHidesTheBanner) {
    EXPECT_FALSE(banner->Shown());
    banner->Activate(&owner, "Build limit reached for this turn");
    EXPECT_TRUE(banner->Shown());
    EXPECT_EQ(banner->Message(), "Build limit reached for this turn");
    banner->Deactivate(&other, false);
    EXPECT_TRUE(banner->Shown());
    banner->Deactivate(&owner, false);
    EXPECT_FALSE(banner->Shown());
    banner->Activate(&owner, "Again");
    banner->Deactivate(&other, true);
    EXPECT_FALSE(banner->Shown());
    // The last to show it owns it.
    banner->Activate(&owner, "One");
    // Showing it again moves ownership to the second caller, so the first one's unforced request
    // below must do nothing.
    banner->Activate(&other, "Two");
    banner->Deactivate(&owner, false);
    EXPECT_TRUE(banner->Shown());
}

}  // namespace
