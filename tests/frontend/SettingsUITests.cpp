/*
 * Runs the settings panel against the real preferences, audio service and language manager and
 * checks what each switch stores, what is read back on opening and where the language list scrolls
 * to. The fixture builds the panel on an inactive object, so a test can still set callbacks before
 * Open activates it and runs two frames. StartWorld comes before MakePanel in the tests that use a
 * panel, and the language test also installs its text tables before that. The scroll rule is a
 * static function and is checked as a plain table without any scene.
 */
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/SettingsLanguageUI.h"
#include "frontend/SettingsUI.h"
#include "text/Languages.h"
#include "text/TextTestSupport.h"

namespace {

using engine::Preferences;

class SettingsUITest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // Registered ahead of the test body, which calls StartWorld itself; the tests then use
        // AudioManager::Instance() without a null check.
        AudioManager::RegisterTemplate();
    }

    engine::ui::Toggle& MakeToggle(engine::GameObject& parent, const std::string& name) {
        return MakeRect(parent, name, 96, 48).gameObject().AddComponent<engine::ui::Toggle>();
    }

    // The panel with its five switches and a language list of `languages` entries of 60 in a view of 300.
    SettingsUI& MakePanel(const std::vector<int>& languages = {}) {
        engine::ui::RectTransform& canvas = MakeCanvas();
        engine::GameObject& object = MakeRect(canvas.gameObject(), "Settings", 800, 800).gameObject();
        // Inactive while the fields below are filled in, so the first activation, in Open, finds
        // the switches, the scroll view and the language rows in place.
        object.SetActive(false);
        auto& settings = object.AddComponent<SettingsUI>();
        settings.soundsToggle = MakeToggle(object, "Sounds");
        settings.musicToggle = MakeToggle(object, "Music");
        settings.chromaticToggle = MakeToggle(object, "Chromatic");
        settings.distortionToggle = MakeToggle(object, "Distortion");
        settings.sendCrashesToggle = MakeToggle(object, "Crashes");
        engine::ui::RectTransform& view = MakeRect(object, "Languages", 400, 300);
        auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollView>();
        engine::ui::RectTransform& content = MakeRect(view.gameObject(), "Content", 400, 0);
        // Anchored across the full width at the top edge: a sizeDelta.x of 0 means as wide as the
        // view, and sizeDelta.y is the whole height. Eleven languages give 11 * 60 = 660 in a view
        // of 300, the same figures as in ScrollTable.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta = {0, 60.0f * static_cast<float>(languages.size())};
        auto& layout = content.gameObject().AddComponent<engine::ui::VerticalLayout>();
        layout.controlChildWidth = layout.controlChildHeight = true;
        layout.forceExpandWidth = true;
        auto& group = content.gameObject().AddComponent<engine::ui::ToggleGroup>();
        group.allowSwitchOff = true;
        scroll.content = content;
        settings.scrollRect = scroll;
        // Rows are appended in the order of `languages`, so the index in settingsLanguageUIs is
        // the position in the list; the language test depends on this when it takes back() and
        // [4]. No row is marked as chosen here, that is left to the opening of the panel.
        for (int language : languages) {
            engine::ui::RectTransform& row =
                MakeRect(content.gameObject(), Languages::Name(language), 400, 60);
            row.gameObject().AddComponent<engine::ui::LayoutElement>().preferredHeight = 60;
            auto& entry = row.gameObject().AddComponent<SettingsLanguageUI>();
            entry.rt = row;
            entry.settingsUI = settings;
            entry.toggle = row.gameObject().AddComponent<engine::ui::Toggle>();
            // Membership in the shared group is what switches the old language's row off when
            // another row is switched on.
            entry.toggle->SetGroup(&group);
            entry.language = language;
            settings.settingsLanguageUIs.push_back(entry);
        }
        return settings;
    }
    // Also used to open the panel a second time after SetActive(false), when the states have to
    // come from the stored values again.
    void Open(SettingsUI& settings) {
        settings.gameObject().SetActive(true);
        Frames(2);
    }
};

// With nothing stored, everything is on except crash reports, which need the player's consent
// first: CanSendReports has to be false as well, not just the switch.
TEST_F(SettingsUITest, FirstStartDefaults) {
    StartWorld();
    SettingsUI& settings = MakePanel();
    Open(settings);
    EXPECT_TRUE(settings.soundsToggle->IsOn());
    EXPECT_TRUE(settings.musicToggle->IsOn());
    EXPECT_TRUE(settings.chromaticToggle->IsOn());
    EXPECT_TRUE(settings.distortionToggle->IsOn());
    EXPECT_FALSE(settings.sendCrashesToggle->IsOn());
    EXPECT_FALSE(SettingsUI::CanSendReports());
    // Opening the panel set the states without storing anything.
    EXPECT_FALSE(Preferences::HasKey(SettingsUI::CHROMATIC_TOGGLED));
    EXPECT_FALSE(Preferences::HasKey(SettingsUI::CRASHES_TOGGLED));
}

TEST_F(SettingsUITest, EachSwitchIsStoredAtOnceAndReadBackAtTheNextOpening) {
    StartWorld();
    SettingsUI& settings = MakePanel();
    Open(settings);
    settings.chromaticToggle->SetIsOn(false);
    settings.distortionToggle->SetIsOn(false);
    settings.sendCrashesToggle->SetIsOn(true);
    // The sound switch is checked through the audio service instead of a preference key, since its
    // state is read back from there.
    settings.soundsToggle->SetIsOn(false);
    // Switch states are stored as the texts "True" and "False", so a comparison with another
    // spelling would fail.
    EXPECT_EQ(Preferences::GetString(SettingsUI::CHROMATIC_TOGGLED), "False");
    EXPECT_EQ(Preferences::GetString(SettingsUI::DISTORTION_TOGGLED), "False");
    EXPECT_EQ(Preferences::GetString(SettingsUI::CRASHES_TOGGLED), "True");
    EXPECT_TRUE(SettingsUI::CanSendReports());
    EXPECT_FALSE(AudioManager::Instance()->IsSfxOn());
    Preferences::Reset();  // as after a restart of the app: only what was saved is left
    EXPECT_TRUE(SettingsUI::CanSendReports());

    settings.gameObject().SetActive(false);
    settings.chromaticToggle->SetIsOn(true);  // nothing listens while the panel is closed
    EXPECT_EQ(Preferences::GetString(SettingsUI::CHROMATIC_TOGGLED), "False");
    // The widget was left on while the store says "False". Finding it off after this opening shows
    // that the stored value wins over whatever the toggle held before.
    Open(settings);
    EXPECT_FALSE(settings.chromaticToggle->IsOn());
    EXPECT_TRUE(settings.sendCrashesToggle->IsOn());
    EXPECT_FALSE(settings.soundsToggle->IsOn());
}

TEST_F(SettingsUITest, SwitchingMusicOnPlaysTheScenesTrackAfterTheServiceSwitchedOn) {
    StartWorld();
    SettingsUI& settings = MakePanel();
    // Gets one entry for each call of the callback, holding the service's state at that moment.
    // The final comparison with {true} therefore checks two things: one call in total, and the
    // service already on when it came.
    std::vector<bool> musicOnWhenAsked;
    settings.playSceneMusic = [&musicOnWhenAsked] {
        musicOnWhenAsked.push_back(AudioManager::Instance()->IsMusicOn());
        AudioManager::Instance()->Play(AudioManager::AudioEvent::MUSIC_Menu);
    };
    Open(settings);
    settings.musicToggle->SetIsOn(false);
    EXPECT_FALSE(AudioManager::Instance()->IsMusicOn());
    // Neither opening the panel nor switching the music off may ask for the track.
    EXPECT_TRUE(musicOnWhenAsked.empty());
    settings.musicToggle->SetIsOn(true);
    EXPECT_EQ(musicOnWhenAsked, (std::vector<bool>{true}));
    // A track is present because the Play in the callback reached a service that was already on.
    ASSERT_NE(AudioManager::Instance()->MusicAsset(), nullptr);
}

// The expected values follow 1 - (|depth| - viewport / 2) / (content - viewport), held between 0
// and 1, where 1 is the top. For depth 330 in 660 / 300 that is 1 - (330 - 150) / 360 = 0.5. When
// the content is no taller than the viewport the divisor is zero or negative, and the answer has
// to be the top.
TEST_F(SettingsUITest, ScrollTable) {
    struct Case {
        float depth, viewport, content, expected;
    };
    const Case cases[] = {
        {0, 300, 660, 1},        // the first entry: the top
        {150, 300, 660, 1},      // within half a viewport of the top
        {330, 300, 660, 0.5f},   // half-way
        {510, 300, 660, 0},      // content - viewport / 2: the bottom
        {640, 300, 660, 0},      // further down: still the bottom
        {-330, 300, 660, 0.5f},  // positions below the top read as negative depths too
        {200, 300, 300, 1},      // content as tall as the viewport: no division by zero, the top
        {200, 300, 120, 1},      // shorter content: the top
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SettingsUI::ScrollPosition(c.depth, c.viewport, c.content), c.expected)
            << c.depth << " in " << c.content << " / " << c.viewport;
    }
}

TEST_F(SettingsUITest, TheCurrentLanguageIsSwitchedOnSilentlyAndScrolledIntoView) {
    // Tables are given for the two languages that become current in this test; the other nine rows
    // are there to make the list long enough to scroll.
    text_test::FakeTables tables;
    tables.files[LanguagesManager::TablePath(Languages::English)] = text_test::Table({{"$A", "a"}});
    tables.files[LanguagesManager::TablePath(Languages::Japanese)] = text_test::Table({{"$A", "あ"}});
    tables.Install();
    LanguagesManager::RegisterTemplate();
    StartWorld();
    // Loading the tables takes time, and the current language is checked only once the manager
    // reports that it is ready.
    ASSERT_TRUE(WaitFor([] { return LanguagesManager::Initialized(); }));
    ASSERT_EQ(LanguagesManager::currentLanguage(), Languages::English);
    const std::vector<int> order{
        Languages::ChineseSimplified, Languages::French,    Languages::German, Languages::Italian,
        Languages::Japanese,          Languages::Korean,    Languages::Polish, Languages::Spanish,
        Languages::Turkish,           Languages::Ukrainian, Languages::English};
    SettingsUI& settings = MakePanel(order);
    Open(settings);
    // English is last of eleven rows, so it starts at 600 of 660, beyond the 510 from which the
    // list stands at the very bottom.
    SettingsLanguageUI& english = *settings.settingsLanguageUIs.back();
    EXPECT_TRUE(english.toggle->IsOn());
    EXPECT_TRUE(log.Contains("Settings language found to [English]"));
    // Opening switches the row on without going through the path of a player's choice, which would
    // log this text and set the language again.
    EXPECT_FALSE(log.Contains("Language toggled"));
    EXPECT_FLOAT_EQ(settings.scrollRect->VerticalNormalizedPosition(), 0.0f);

    // Index 4 is Japanese in `order`. This switch does count as a choice, and the language becomes
    // current some time after it, hence the wait below.
    settings.settingsLanguageUIs[4]->toggle->SetIsOn(true);
    EXPECT_TRUE(log.Contains("Language toggled [Japanese]"));
    EXPECT_FALSE(english.toggle->IsOn());
    ASSERT_TRUE(WaitFor([] { return LanguagesManager::currentLanguage() == Languages::Japanese; }));
}

}  // namespace
