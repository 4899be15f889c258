#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tween/Tweens.h"
#include "support/LogRecorder.h"
#include "ui/MessageUI.h"

namespace {

class MessageUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Time::SetClock(clock);
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::SceneManager::Register("Other", [](engine::Scene&) {});
        MessageUI::RegisterTemplate();
        engine::World::Start("Test");
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::ObjectTemplates::Clear();
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::ui::Tweens::Reset();
    }
    void Frame() {
        clock->Advance(1.0 / 30.0);
        engine::World::Frame();
    }
    static engine::ui::Button* Button(int index) {
        MessageUI* dialog = MessageUI::Instance();
        engine::GameObject* button =
            dialog->buttonContainer->gameObject().FindChild("Dialog Button " + std::to_string(index));
        return button && button->ActiveSelf() ? button->GetComponent<engine::ui::Button>() : nullptr;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::vector<std::string> journal;
    test_support::LogRecorder log;
};

TEST_F(MessageUITest, OkRunsItsActionThenHidesAndCloseHidesThenRunsIt) {
    ASSERT_TRUE(MessageUI::ShowInfo(
        "Hello", engine::ui::TextAlign::Justified,
        [this] { journal.push_back(MessageUI::IsShown() ? "ok:shown" : "ok:hidden"); }, true));
    EXPECT_TRUE(MessageUI::IsShown());
    EXPECT_EQ(MessageUI::Instance()->messageText->Text(), "Hello");
    EXPECT_EQ(MessageUI::Instance()->messageText->Settings().align, engine::ui::TextAlign::Justified);
    ASSERT_NE(Button(0), nullptr);
    Button(0)->Click();
    EXPECT_FALSE(MessageUI::IsShown());
    MessageUI::ShowInfo(
        "Again", engine::ui::TextAlign::Left,
        [this] { journal.push_back(MessageUI::IsShown() ? "ok:shown" : "ok:hidden"); }, true);
    MessageUI::Instance()->closeButton->Click();
    EXPECT_FALSE(MessageUI::IsShown());
    EXPECT_EQ(journal, (std::vector<std::string>{"ok:shown", "ok:hidden"}));
}

TEST_F(MessageUITest, ASecondDialogReplacesTheFirstAndTheCloseButtonCarriesOnlyItsAction) {
    MessageUI::ShowAttention(
        "First", engine::ui::TextAlign::Center, [this] { journal.push_back("first"); }, true);
    MessageUI::Show("Second", MessageUI::Style::Info, engine::ui::TextAlign::Center, true,
                    {MessageUI::ButtonDefinition::Create("A", [this] { journal.push_back("a"); }),
                     MessageUI::ButtonDefinition::Create("B", [this] { journal.push_back("b"); })},
                    [this] { journal.push_back("second"); });
    Frame();
    EXPECT_EQ(MessageUI::Instance()->messageText->Text(), "Second");
    EXPECT_EQ(MessageUI::Instance()->CurrentStyle(), MessageUI::Style::Info);
    EXPECT_NE(Button(1), nullptr);
    EXPECT_EQ(Button(2), nullptr);
    MessageUI::Instance()->closeButton->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    // Without the close button, the earlier extra action stays on the hidden button only.
    MessageUI::ShowInfo("Third", engine::ui::TextAlign::Left, {}, false);
    EXPECT_FALSE(MessageUI::Instance()->closeButton->gameObject().ActiveSelf());
}

TEST_F(MessageUITest, OneDialogLivesAcrossSceneLoads) {
    MessageUI::ShowInfo("Kept", engine::ui::TextAlign::Left, {}, false);
    MessageUI* first = MessageUI::Instance();
    engine::SceneManager::LoadScene("Other");
    Frame();
    Frame();
    EXPECT_EQ(MessageUI::Instance(), first);
    EXPECT_TRUE(MessageUI::IsShown());
    engine::Instantiate(MessageUI::TEMPLATE_NAME);  // a second copy removes itself
    Frame();
    EXPECT_EQ(MessageUI::Instance(), first);
    EXPECT_EQ(engine::SceneManager::FindAll<MessageUI>().size(), 1u);
}

TEST_F(MessageUITest, WithoutItsTemplateNoDialogIsShownAndTheCallerIsTold) {
    engine::ObjectTemplates::Clear();
    EXPECT_FALSE(MessageUI::ShowAttention("Lost", engine::ui::TextAlign::Left, {}, true));
    EXPECT_EQ(MessageUI::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[MessageUI] The dialog template \"MessageUI\" is missing"));
}

}  // namespace
