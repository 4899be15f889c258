/*
 * Checks the one shared message dialog: when its buttons run their actions and hide it, how a new
 * dialog replaces the old, how it outlives scene loads while its actions do not, and how it
 * animates and lays out. The fixture registers the dialog's template before the world starts,
 * because nothing can be shown without it. Tests open dialogs through the static functions, press
 * the buttons of the shared instance and read from the journal which actions ran and in what
 * order. Time moves only when Frame advances the fake clock.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tween/Tweens.h"
#include "support/LogRecorder.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"
#include "ui/UiLanguageSweep.h"
#include "ui/UiLayoutCheck.h"

namespace {

class MessageUITest : public ::testing::Test {
protected:
    // Reset also resets the time, so the fake clock has to be set after it. The scene "Other"
    // builds nothing and is there to be loaded over "Test".
    void SetUp() override {
        Reset();
        engine::Time::SetClock(clock);
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::SceneManager::Register("Other", [](engine::Scene&) {});
        MessageUI::RegisterTemplate();
        engine::World::Start("Test");
    }
    void TearDown() override { Reset(); }
    // The state here is static and would carry over into the next test, so it is reset on both
    // sides of each one. The world goes first, so that live objects are gone before the templates,
    // scheduler, clock and tweens are cleared.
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
    // Looks a button up by its index, counted from 0, and gives null when no active button has
    // that name. It needs a dialog to have been shown already, as it goes through the instance.
    static engine::ui::Button* Button(int index) {
        // A replaced dialog's buttons stay, hidden, until the end of the frame.
        for (engine::GameObject* button : MessageUI::Instance()->buttonContainer->gameObject().Children()) {
            if (button->ActiveSelf() && button->Name() == "Dialog Button " + std::to_string(index))
                return button->GetComponent<engine::ui::Button>();
        }
        return nullptr;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // The actions write here through the fixture's pointer, so the dialog holding them has to be
    // gone by the end of TearDown.
    std::vector<std::string> journal;
    test_support::LogRecorder log;
};

TEST_F(MessageUITest, OkRunsItsActionThenHidesAndCloseHidesThenRunsIt) {
    // The action records whether the dialog is still up while it runs. The last argument asks for
    // the close button, which carries the same action as OK, so one lambda shows both orders: OK
    // gives "ok:shown", close gives "ok:hidden".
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
    // The first dialog's single button must not be counted along with the new pair: indexes 0 and
    // 1 exist and 2 does not.
    EXPECT_NE(Button(1), nullptr);
    EXPECT_EQ(Button(2), nullptr);
    MessageUI::Instance()->closeButton->Click();
    // The close button has its own action, given last to Show. Neither the first dialog's action
    // nor those of A and B may run with it.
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
    // The scene "Other" creates no dialog, so the same pointer means that the object itself was
    // carried over rather than built again.
    EXPECT_EQ(MessageUI::Instance(), first);
    EXPECT_TRUE(MessageUI::IsShown());
    engine::Instantiate(MessageUI::TEMPLATE_NAME);  // a second copy removes itself
    Frame();
    EXPECT_EQ(MessageUI::Instance(), first);
    EXPECT_EQ(engine::SceneManager::FindAll<MessageUI>().size(), 1u);
}

// Three dialogs, each opened from the button of the one before: every action runs once, in order, and
// each new dialog stays up after the press that opened it; the last press hides the last dialog.
TEST_F(MessageUITest, ADialogOpenedFromAnActionStaysUpOverThreeDialogs) {
    struct Case {
        const char* name;
        bool close;  // pressed through the close button instead of OK
    };
    // The two ways differ in what could go wrong. OK runs its action before hiding, so that hide
    // must spare a dialog the action has just opened; the close button hides first and the action
    // then shows the dialog again.
    for (const Case& c : {Case{"ok", false}, Case{"close", true}}) {
        journal.clear();
        auto press = [&c] {
            if (c.close) {
                MessageUI::Instance()->closeButton->Click();
            } else {
                Button(0)->Click();
            }
        };
        // The actions are built from the last to the first, because each one captures the next by
        // value and that one has to be filled in by then.
        std::function<void()> third = [this] { journal.push_back("third"); };
        std::function<void()> second = [this, third] {
            journal.push_back("second");
            MessageUI::ShowAttention("Third", engine::ui::TextAlign::Left, third, true);
        };
        std::function<void()> first = [this, second] {
            journal.push_back("first");
            MessageUI::ShowInfo("Second", engine::ui::TextAlign::Left, second, true);
        };
        ASSERT_TRUE(MessageUI::ShowInfo("First", engine::ui::TextAlign::Left, first, true));
        press();
        EXPECT_TRUE(MessageUI::IsShown()) << c.name;
        EXPECT_EQ(MessageUI::Instance()->messageText->Text(), "Second") << c.name;
        press();
        EXPECT_TRUE(MessageUI::IsShown()) << c.name;
        EXPECT_EQ(MessageUI::Instance()->messageText->Text(), "Third") << c.name;
        EXPECT_EQ(MessageUI::Instance()->CurrentStyle(), MessageUI::Style::Attention) << c.name;
        // The pressed buttons are taken down with the frame; the new one answers.
        Frame();
        // Two presses without a frame leave the replaced buttons waiting to be destroyed; after
        // the frame only the third dialog's OK is left.
        EXPECT_EQ(MessageUI::Instance()->buttonContainer->gameObject().ChildCount(), 1u) << c.name;
        press();
        EXPECT_FALSE(MessageUI::IsShown()) << c.name;
        EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"})) << c.name;
    }
}

TEST_F(MessageUITest, AfterItsSceneHasGoneADialogsActionsNoLongerRun) {
    MessageUI::Show("From the old scene", MessageUI::Style::Info, engine::ui::TextAlign::Left, true,
                    {MessageUI::ButtonDefinition::Create("A", [this] { journal.push_back("a"); })},
                    [this] { journal.push_back("close"); });
    engine::SceneManager::LoadScene("Other");
    Frame();
    ASSERT_TRUE(MessageUI::IsShown());
    // The dialog itself was carried into the new scene and its button still hides it, but the
    // action belonged to the scene that was active when it was shown, so the journal stays empty.
    Button(0)->Click();
    EXPECT_FALSE(MessageUI::IsShown());
    // The press has hidden the dialog. It is switched back on by hand, because showing it anew
    // would replace the old scene's close action that is to be tried next.
    MessageUI::Instance()->gameObject().SetActive(true);
    MessageUI::Instance()->closeButton->Click();
    EXPECT_FALSE(MessageUI::IsShown());
    EXPECT_TRUE(journal.empty());
    // A dialog shown while the next scene is being built belongs to that scene.
    engine::SceneManager::Register("Third", [this](engine::Scene&) {
        MessageUI::ShowInfo(
            "Built", engine::ui::TextAlign::Left, [this] { journal.push_back("built"); }, false);
    });
    engine::SceneManager::LoadScene("Third");
    Frame();
    Button(0)->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"built"}));
}

TEST_F(MessageUITest, EachDialogPlaysTheEntranceOfItsStyle) {
    MessageUI::ShowAttention("Careful", engine::ui::TextAlign::Left, {}, false);
    engine::ui::Animator& animator = *MessageUI::Instance()->animator;
    EXPECT_EQ(animator.CurrentState(), "Attention");
    // No frame has run yet, so the entrance stands at its start, where the dialog is all but
    // transparent.
    EXPECT_LT(MessageUI::Instance()->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha, 0.01f);
    // Ten frames of a thirtieth make a third of a second, by which time the entrance has to be
    // fully opaque.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(MessageUI::Instance()->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    MessageUI::ShowInfo("Note", engine::ui::TextAlign::Left, {}, false);
    EXPECT_EQ(animator.CurrentState(), "Info");
    // A trigger left set could later pull the animator back to the earlier style's entrance.
    EXPECT_FALSE(animator.IsTriggerSet("Attention"));
}

TEST_F(MessageUITest, EveryLanguageLaysOutTheDialogsOfThePreloaderTheMenuAndTheServices) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        ASSERT_TRUE(sweep.Switch(language)) << name;
        // The text is looked up after the switch, so it comes in the language under test. This
        // dialog has one button and a close button; the next has two buttons and no close button,
        // so both arrangements are measured.
        MessageUI::ShowAttention(LanguagesManager::Localize("$Preload_Error_NoCloudConnection"),
                                 engine::ui::TextAlign::Center, {}, true);
        Frame();
        EXPECT_THAT(
            ui_test::UiLayoutCheck::Check(MessageUI::Instance()->gameObject(), panels_test::PanelLayout()),
            ::testing::IsEmpty())
            << name;
        MessageUI::Show(
            LanguagesManager::Localize("$Game_Sandbox_LeaderboardInfo"), MessageUI::Style::Info,
            engine::ui::TextAlign::Justified, false,
            {MessageUI::ButtonDefinition::CreateCancel({}), MessageUI::ButtonDefinition::CreateOk({})});
        // The frame takes down the attention dialog's button before the new layout is checked.
        Frame();
        EXPECT_THAT(
            ui_test::UiLayoutCheck::Check(MessageUI::Instance()->gameObject(), panels_test::PanelLayout()),
            ::testing::IsEmpty())
            << name;
    }
}

TEST_F(MessageUITest, WithoutItsTemplateNoDialogIsShownAndTheCallerIsTold) {
    // SetUp registered the template, so it is taken away again here. No dialog has been shown yet
    // in this test, which means there is no instance to fall back on.
    engine::ObjectTemplates::Clear();
    EXPECT_FALSE(MessageUI::ShowAttention("Lost", engine::ui::TextAlign::Left, {}, true));
    EXPECT_EQ(MessageUI::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[MessageUI] The dialog template \"MessageUI\" is missing"));
}

}  // namespace
