/*
 * Checks that an attention asked for through the mobile services' dialog interface comes up as the
 * program's own message dialog. The dialog template is registered before the world starts, and the
 * bridge is installed after it.
 */
#include <gtest/gtest.h>

#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "mobile/MobileDialogs.h"
#include "ui/MessageUI.h"
#include "ui/MobileDialogsUI.h"

namespace {

class MobileDialogsUITest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        MessageUI::RegisterTemplate();
        engine::World::Start("Test");
        MobileDialogsUI::Install();
    }
    void TearDown() override {
        // The installed dialogs are global, so they are removed first, before the world and the
        // template they show through are taken down.
        MobileDialogs::Install(nullptr);
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
        engine::ObjectTemplates::Clear();
    }
};

TEST_F(MobileDialogsUITest, TheServicesAttentionIsTheProgramsDialog) {
    // The second argument asks for the close button, which the test then uses to dismiss the
    // dialog.
    MobileDialogs::Current().ShowAttention("Could not link", true);
    ASSERT_TRUE(MessageUI::IsShown());
    MessageUI& dialog = *MessageUI::Instance();
    EXPECT_EQ(dialog.CurrentStyle(), MessageUI::Style::Attention);
    EXPECT_EQ(dialog.messageText->Text(), "Could not link");
    EXPECT_EQ(dialog.messageText->Settings().align, engine::ui::TextAlign::Center);
    EXPECT_TRUE(dialog.closeButton->gameObject().ActiveSelf());
    dialog.closeButton->Click();
    EXPECT_FALSE(MessageUI::IsShown());
}

}  // namespace
