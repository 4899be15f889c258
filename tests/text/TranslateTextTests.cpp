/*
 * Drives a translated label through the real language service, with the tables served from memory.
 * A key or a language change goes in, frames run until the service has finished switching, and the
 * label's text and hyphenation language are read back. The service has to exist before a switch is
 * requested, and the frames must run before the new text can be expected.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/scene/Scene.h"
#include "text/Languages.h"
#include "text/TranslateText.h"

namespace {

class TranslateTextTest : public text_test::LanguagesTest {
protected:
    void SetUp() override {
        // The base class resets the language service first; the table reader goes in afterwards so
        // that the reset cannot affect it.
        LanguagesTest::SetUp();
        tables.files = {
            {"/Languages/English.csv", text_test::Table({{"$Title", "Settings"}})},
            {"/Languages/French.csv", text_test::Table({{"$Title", "Réglages"}})},
        };
        tables.Install();
    }

    // A label with its translator; `label` is set to the label.
    TranslateText& MakeLabel(engine::ui::Label*& label, const std::string& designerText) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject("Label");
        label = &object.AddComponent<engine::ui::Label>();
        label->SetText(designerText);
        auto& translate = object.AddComponent<TranslateText>();
        translate.SetLabel(label);
        return translate;
    }

    // The installed reader captures this object's address, so it has to live as long as reads may
    // run. As a fixture member it outlasts TearDown, which resets the service.
    text_test::FakeTables tables;
};

TEST_F(TranslateTextTest, LabelFollowsTheKeyAndEveryLanguageChangeWhileEnabled) {
    LanguagesManager& manager = Create();
    engine::ui::Label* shown = nullptr;
    TranslateText& label = MakeLabel(shown, "untouched");
    EXPECT_EQ(shown->Text(), "untouched");  // no key yet

    label.SetTranslationKey("$Title");
    // A fake read answers one frame later and no frame has run since Create, so the key itself is
    // still on show.
    EXPECT_EQ(shown->Text(), "$Title");  // the table is still loading
    ASSERT_TRUE(Settle(manager));
    EXPECT_EQ(shown->Text(), "Settings");

    LanguagesManager::LanguageChangeRequest(Languages::French);
    ASSERT_TRUE(Settle(manager));
    EXPECT_EQ(shown->Text(), "Réglages");
    EXPECT_EQ(shown->Settings().language, "French");  // French hyphenation for French text

    label.SetEnabled(false);
    LanguagesManager::LanguageChangeRequest(Languages::English);
    ASSERT_TRUE(Settle(manager));
    // The service is now in English, but the disabled label keeps the French text it had.
    EXPECT_EQ(shown->Text(), "Réglages");
    label.SetEnabled(true);  // catches up when enabled again
    EXPECT_EQ(shown->Text(), "Settings");
    EXPECT_EQ(shown->Settings().language, "English");
}

TEST_F(TranslateTextTest, EmptyKeyLeavesTheLabelAlone) {
    ASSERT_TRUE(Settle(Create()));
    engine::ui::Label* shown = nullptr;
    TranslateText& label = MakeLabel(shown, "designer text");
    label.SetTranslationKey("");
    LanguagesManager::LanguageChangeRequest(Languages::French);
    // Waits for French to be current, not just for the switching to stop, so the check below is
    // made after a real language change.
    ASSERT_TRUE(RunUntil([] { return LanguagesManager::IsCurrentLanguage(Languages::French); }));
    EXPECT_EQ(shown->Text(), "designer text");
}

}  // namespace
