/*
 * Pins down the faults that UiLayoutCheck::Check reports, using small layouts built at fixed
 * positions. The fixture makes a canvas with a safe-area object on it, and the tests place labels,
 * buttons and pictures there before asking for the fault list. Expectations cover the whole list
 * in order, so an extra fault fails a test too: overflowing text comes first, then text pairs,
 * icons, control sizes, control pairs and bounds. The last test turns to the language sweep and
 * the labels made after a switch.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "text/Languages.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"
#include "ui/UiLanguageSweep.h"
#include "ui/UiLayoutCheck.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ui_test::UiLayoutCheck;

class UiLayoutCheckTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        canvas = &MakeCanvas().gameObject();
        safe = &UiKit::Fill(*canvas, "Safe Area").gameObject();
        safe->AddComponent<engine::ui::SafeArea>();
    }
    // The registration made in SetUp is dropped after the base teardown, so it does not carry over
    // to the next test.
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    engine::ui::Label& Text(const std::string& name, const std::string& text, float x, float y, float w,
                            float h) {
        return UiKit::AddLabel(UiKit::Place(*safe, name, x, y, w, h).gameObject(), text);
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* safe = nullptr;
};

TEST_F(UiLayoutCheckTest, ASoundLayoutHasNoFault) {
    Text("Title", "Build a farm", 100, 100, 400, 40);
    Text("Caption", "to feed the colony", 100, 150, 400, 40);
    UiKit::Button(UiKit::Place(*safe, "Row", 100, 220, 300, 72).gameObject(), "Build", "Build", 300);
    EXPECT_THAT(UiLayoutCheck::Check(*safe), IsEmpty());
}

TEST_F(UiLayoutCheckTest, FindsTextThatRunsOutOfItsBox) {
    // The first label wraps, so its extra lines pass the 40-unit height and are reported below.
    // The second has wrapping off and grows past its 120-unit width instead. Faults follow the
    // order in which the labels were placed.
    Text("Wrapped", "A sentence far too long for one short line of a small box", 100, 100, 200, 40);
    engine::ui::Label& line = Text("One Line", "A sentence that does not wrap", 100, 300, 120, 40);
    line.SetWrap(false);
    const std::vector<std::string> faults = UiLayoutCheck::Check(*safe);
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_THAT(faults[0], HasSubstr("Safe Area/Wrapped: text runs out of its 200x40 box"));
    EXPECT_THAT(faults[0], HasSubstr("below"));
    EXPECT_THAT(faults[1], HasSubstr("One Line: text runs out of its 120x40 box"));
    EXPECT_THAT(faults[1], HasSubstr("right"));
}

TEST_F(UiLayoutCheckTest, FindsTextsAndIconsDrawnOverEachOther) {
    // The boxes overlap, but only the glyphs count: a short text in a wide box is fine.
    Text("Left", "Food", 100, 100, 400, 40);
    // Left's box runs from x 100 to 500 and this one starts at 300, so they share 200 units, yet
    // the glyphs of the two short words stay apart.
    Text("Right", "Water", 300, 100, 400, 40);
    Text("Under", "Minerals and more", 100, 300, 400, 40);
    Text("Over", "Minerals and more", 110, 310, 400, 40);
    // At 40 by 40 this is below the 128-unit icon limit. It is a sibling of Label, not its parent,
    // so the text crossing it counts as a fault.
    UiKit::AddImage(UiKit::Place(*safe, "Icon", 120, 500, 40, 40).gameObject(), "res_food");
    Text("Label", "Energy", 100, 500, 300, 40);
    EXPECT_THAT(UiLayoutCheck::Check(*safe),
                ElementsAre(HasSubstr("Over: texts drawn over each other"),
                            HasSubstr("Label: text drawn over the picture Safe Area/Icon (res_food)")));
    UiLayoutCheck::Options options;
    options.checkIcons = false;
    EXPECT_EQ(UiLayoutCheck::Check(*safe, options).size(), 1u);
}

TEST_F(UiLayoutCheckTest, FindsSmallAndOverlappingControlsAndOnlyCountsWhatIsShown) {
    UiKit::Button(UiKit::Place(*safe, "Small Row", 100, 100, 40, 40).gameObject(), "Small", "S", 40, 40);
    UiKit::Button(UiKit::Place(*safe, "A Row", 100, 300, 200, 72).gameObject(), "A", "A", 200);
    UiKit::Button(UiKit::Place(*safe, "B Row", 250, 300, 200, 72).gameObject(), "B", "B", 200);
    engine::ui::Label& hidden = Text("Hidden", "Hidden text over the buttons", 100, 300, 400, 72);
    hidden.gameObject().SetActive(false);
    Text("Clear", "Clear text over the buttons", 100, 400, 400, 72).color.a = 0;
    EXPECT_THAT(UiLayoutCheck::Check(*safe),
                ElementsAre(HasSubstr("Small: control of 40x40 is smaller than 48"),
                            HasSubstr("A and Safe Area/B Row/B: controls lie over each other")));
}

TEST_F(UiLayoutCheckTest, FindsWhatLiesOutsideTheSafeAreaAndClipsMaskedText) {
    engine::ui::Screen::SetSafeArea({80, 0, 1840, 1080});  // a notch on the left
    safe->GetComponent<engine::ui::SafeArea>()->Apply();
    // Placed on the canvas rather than in the safe area, so its label at x 20 lies left of the
    // area's edge at 80, beyond the tolerance of 2.
    engine::GameObject& frame = UiKit::Place(*canvas, "Frame", 0, 0, 1920, 1080).gameObject();
    UiKit::AddLabel(UiKit::Place(frame, "Under The Notch", 20, 100, 300, 40).gameObject(), "Day 1");
    engine::ui::RectTransform& viewport = UiKit::Place(*safe, "Viewport", 100, 100, 300, 100);
    viewport.gameObject().AddComponent<engine::ui::RectMask>();
    // y 120 starts 20 units below the mask's 100-unit height, so the clipped label keeps no lines
    // to compare.
    UiKit::AddLabel(UiKit::Place(viewport.gameObject(), "Scrolled Away", 0, 120, 300, 40).gameObject(),
                    "Out of sight");
    UiKit::AddLabel(UiKit::Place(viewport.gameObject(), "In Sight", 0, 0, 300, 40).gameObject(), "Seen");
    UiKit::AddLabel(UiKit::Place(*safe, "Beside", 100, 130, 300, 40).gameObject(), "Out of sight");
    UiLayoutCheck::Options options;
    // The search for a SafeArea goes upwards and the check starts at the canvas above it, so the
    // bounds have to be looked up from safe and passed in.
    options.bounds = UiLayoutCheck::SafeBounds(*safe);
    EXPECT_THAT(UiLayoutCheck::Check(*canvas, options),
                ElementsAre(HasSubstr("Under The Notch: lies outside the safe area")));
}

// Rows of a list scrolled out of its view cannot be pressed: they lie over nothing. A row half in view
// is pressable where it shows, and still measured whole for a finger.
TEST_F(UiLayoutCheckTest, MaskedControlsCountOnlyWhereTheyShow) {
    engine::ui::RectTransform& viewport = UiKit::Place(*safe, "List", 100, 100, 300, 150);
    viewport.gameObject().AddComponent<engine::ui::RectMask>();
    UiKit::Button(UiKit::Place(viewport.gameObject(), "Row 1", 0, 0, 300, 72).gameObject(), "First", "1",
                  300);
    // This row covers 110 to 182 and the mask ends at 150, so 40 units show. Its size is judged on
    // the full 72, which passes the limit of 48.
    UiKit::Button(UiKit::Place(viewport.gameObject(), "Row 2", 0, 110, 300, 72).gameObject(), "Second", "2",
                  300);
    // In the safe area's coordinates this row starts at 100 + 230 = 330, exactly where Below Row
    // is placed. Were it not dropped as fully masked, the two would be reported as overlapping.
    UiKit::Button(UiKit::Place(viewport.gameObject(), "Row 3", 0, 230, 300, 72).gameObject(), "Hidden", "3",
                  300);
    UiKit::Button(UiKit::Place(*safe, "Below Row", 100, 330, 300, 72).gameObject(), "Below", "B", 300);
    UiKit::Button(UiKit::Place(viewport.gameObject(), "Tiny Row", 0, 80, 20, 20).gameObject(), "Tiny", "", 20,
                  20);
    EXPECT_THAT(UiLayoutCheck::Check(*safe),
                ElementsAre(HasSubstr("Tiny: control of 20x20 is smaller than 48")));
}

TEST_F(UiLayoutCheckTest, TheSweepLoadsEveryShippedTableAndNewLabelsTakeItsLanguage) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        ASSERT_TRUE(sweep.Switch(language)) << ui_test::UiLanguageSweep::Name(language);
        const std::string build = LanguagesManager::Localize("$Game_Button_Build");
        EXPECT_NE(build, "$Game_Button_Build") << ui_test::UiLanguageSweep::Name(language);
        engine::ui::Label& label = Text("Build", build, 100, 100, 300, 40);
        EXPECT_EQ(label.Settings().language, ui_test::UiLanguageSweep::Name(language));
    }
    // Text that differs from its key could still come from another language's table, so one known
    // translation is compared.
    ASSERT_TRUE(sweep.Switch(Languages::Japanese));
    EXPECT_EQ(LanguagesManager::Localize("$Game_Button_Build"), "建設");
}

}  // namespace
