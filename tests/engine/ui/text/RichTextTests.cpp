/*
 * Parses tagged text into runs and checks the style, text or sprite name each run carries. A tag
 * changes the style for what follows, its closing tag goes back to the outer style, and one left
 * open lasts to the end. Anything that is not a valid tag stays in the text as written. The tests
 * start from the same white, 40 unit base style, so expected colours and sizes are worked out from
 * those values.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {
namespace {

// White makes a colour tag easy to see, since red or blue takes green from 1 to 0. The size of 40
// is what relative and percent sizes are reckoned from.
TextStyle Base() {
    TextStyle style;
    style.color = Color{1, 1, 1, 1};
    style.size = 40;
    return style;
}

std::string Text(const RichRun& run) { return Utf8::Encode(run.text); }

TEST(RichTextTest, UnclosedColourRunsToTheEnd) {
    const auto runs = RichText::Parse("a<color=#FF000080>b c", Base());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Text(runs[0]), "a");
    EXPECT_EQ(Text(runs[1]), "b c");
    EXPECT_FLOAT_EQ(runs[1].style.color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].style.color.g, 0.0f);
    // The last two digits are the alpha: hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(runs[1].style.color.a, 128.0f / 255.0f, 1e-6);
}

TEST(RichTextTest, ColoursNestAndCloseBackToTheOuterOne) {
    const auto runs = RichText::Parse("<color=red>r<color=#00F>b</color>r</color>w", Base());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FLOAT_EQ(runs[0].style.color.g, 0.0f);
    EXPECT_FLOAT_EQ(runs[1].style.color.b, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].style.color.r, 0.0f);
    EXPECT_FLOAT_EQ(runs[2].style.color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[2].style.color.b, 0.0f);
    EXPECT_FLOAT_EQ(runs[3].style.color.g, 1.0f);
}

TEST(RichTextTest, SizeTagsAreAbsoluteRelativeOrPercent) {
    struct Case {
        const char* text;
        float size;
    };
    // From the base of 40: 50% gives 20, +10 gives 50 and -15 gives 25. Results are held between 0
    // and 512.
    const Case cases[] = {{"<size=20>x", 20},
                          {"<size=50%>x", 20},
                          {"<size=+10>x", 50},
                          {"<size=-15>x", 25},
                          {"<size=\"24\">x", 24},
                          {"<size=20>y</size>x", 40},
                          // Outside the sizes the game draws: cut, never converted as they are.
                          {"<size=1e30>x", 512},
                          {"<size=1e30%>x", 512},
                          {"<size=+3e38>x", 512},
                          {"<size=3e38><size=+3e38>x", 512},
                          {"<size=-1e30>x", 0}};
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.text, Base());
        ASSERT_FALSE(runs.empty()) << c.text;
        // Looks at the last run, because the case that closes its tag yields two and the one after
        // the closing tag must be back at 40.
        EXPECT_FLOAT_EQ(runs.back().style.size, c.size) << c.text;
    }
}

TEST(RichTextTest, SpriteTagsBecomeOneRunEach) {
    const auto runs = RichText::Parse(
        "2 <sprite name=building_house> <size=20>(<sprite name=\"res_food\">)</size>", Base());
    // The size tag starts a new run even without a sprite between, so the space and the bracket
    // after the first sprite are separate runs.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(Text(runs[0]), "2 ");
    EXPECT_EQ(runs[1].spriteName, "building_house");
    EXPECT_TRUE(runs[1].text.empty());
    EXPECT_EQ(Text(runs[2]), " ");
    EXPECT_EQ(Text(runs[3]), "(");
    EXPECT_EQ(runs[4].spriteName, "res_food");
    EXPECT_FLOAT_EQ(runs[4].style.size, 20.0f);
    EXPECT_EQ(Text(runs[5]), ")");
}

TEST(RichTextTest, UnknownOrBadTagsStayLiteral) {
    // 1e40 is a plain number but lies beyond the range of a float, about 3.4e38, so it is refused
    // like inf and nan, whereas 1e30 above is accepted and cut.
    const char* const cases[] = {
        "<u>x</u>",     "<color=nothing>x", "<size=big>x", "<sprite>x",    "a < b > c",   "<b",
        "<>",           "<color=#12345>x",  "<size=inf>x", "<size=-inf>x", "<size=nan>x", "<size=+nan>x",
        "<size=INF%>x", "<size=1e40>x"};
    for (const char* text : cases) {
        EXPECT_EQ(RichText::StripTags(text), text) << text;
    }
}

TEST(RichTextTest, StyleTagsSetTheirFlags) {
    const auto runs = RichText::Parse("<b>b</b><i>i</i><smallcaps>c</smallcaps><s>s</s>n", Base());
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_TRUE(runs[1].style.italic);
    EXPECT_TRUE(runs[2].style.smallCaps);
    EXPECT_TRUE(runs[3].style.strike);
    EXPECT_FALSE(runs[4].style.bold || runs[4].style.italic || runs[4].style.smallCaps ||
                 runs[4].style.strike);
}

TEST(RichTextTest, StrikeThroughIsReadBackFromTheText) {
    struct Case {
        const char* text;
        bool struck;
    };
    // Blank text outside the strike is ignored, but a sprite outside it counts as unstruck
    // content, and an empty strike strikes nothing.
    const Case cases[] = {
        {"<s>Build 2 <sprite name=building_house></s>", true},
        {" <s>done</s>\n", true},
        {"<s>half</s> open", false},
        {"open", false},
        {"<s></s>", false},
        {"<s><color=#00FF00>green and done", true},  // an unclosed strike runs to the end
        {"<sprite name=turn><s>late</s>", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::IsStruckThrough(c.text), c.struck) << c.text;
}

TEST(RichTextTest, EscapedOutsideTextNeverFormsATag) {
    const char* const aliases[] = {"<color=red>Boss", "</noparse><b>x", "<sprite name=res_food>", "a<<b>>",
                                   "plain"};
    for (const char* alias : aliases) {
        const std::string escaped = RichText::Escape(alias);
        const auto runs = RichText::Parse("<b>" + escaped + "</b>", Base());
        std::string text;
        for (const RichRun& run : runs) {
            // The alias must come back as bare text: no sprite, still bold from the surrounding
            // tag, and still white, as a working red tag would bring green to 0.
            EXPECT_TRUE(run.spriteName.empty()) << alias;
            EXPECT_TRUE(run.style.bold) << alias;
            EXPECT_FLOAT_EQ(run.style.color.g, 1.0f) << alias;
            // Joined over the runs, as escaped text may be split into several.
            text += Text(run);
        }
        EXPECT_EQ(text, alias);
    }
}

TEST(RichTextTest, BadUtf8IsReplacedNotDropped) {
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and b is one. The byte FF cannot occur in UTF-8.
    const auto runs = RichText::Parse(
        "a\xFF"
        "b",
        Base());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, std::u32string(U"a\uFFFDb"));
}

}  // namespace
}  // namespace engine::ui
