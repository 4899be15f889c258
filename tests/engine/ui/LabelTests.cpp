/*
 * Checks labels by counting the quads they draw and by reading lines and sizes from their layout.
 * In the reveal tests the label is the only thing on the canvas, so each quad is a glyph or a
 * strike bar and the count tells how much of the text shows. Another test puts two labels in a
 * fitted column to check that wrapping drives the height.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayout.h"

namespace {

using engine::ui::Label;
using engine::ui::UiDrawList;

class LabelTest : public ui_test::UiTest {
protected:
    Label& MakeLabel(const std::string& text, float width, float height) {
        auto& canvas = MakeCanvas();
        canvasObject = &canvas.gameObject();
        Label& label =
            MakeRect(canvas.gameObject(), "label", width, height).gameObject().AddComponent<Label>();
        label.SetText(text);
        return label;
    }

    // Builds a new list on each call, so a change to the label shows in the next count without
    // stepping a frame. MakeLabel must have run first, because it sets canvasObject.
    std::size_t DrawnQuads() {
        UiDrawList list;
        engine::ui::UiRenderer::Build(*canvasObject->GetComponent<engine::ui::Canvas>(), list);
        return list.QuadCount();
    }

    engine::GameObject* canvasObject = nullptr;
};

TEST_F(LabelTest, MaxVisibleCharactersRevealsTheTextFromTheStart) {
    Label& label = MakeLabel("Hello colony", 600, 60);
    const std::size_t all = DrawnQuads();
    EXPECT_EQ(all, 11u);  // the space draws nothing
    struct Case {
        int visible;
        std::size_t quads;
    };
    // The space is the sixth character and counts as revealed, so 5 and 6 both draw five glyphs
    // and 7 draws six. A limit of -1 shows everything.
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{6, 5}, Case{7, 6}, Case{-1, 11}}) {
        label.maxVisibleCharacters = c.visible;
        EXPECT_EQ(DrawnQuads(), c.quads) << c.visible;
    }
}

TEST_F(LabelTest, AStruckThroughTextShowsItsBarOnlyOnceFullyRevealed) {
    Label& label = MakeLabel("<s>Build 2 farms</s>", 600, 60);
    const std::size_t glyphs = label.Layout().glyphs.size();
    // Without a bar in the layout, the counts below would prove nothing about it.
    ASSERT_FALSE(label.Layout().strikeLines.empty());
    EXPECT_EQ(DrawnQuads(), glyphs + label.Layout().strikeLines.size());
    label.maxVisibleCharacters = 3;
    // These are the glyphs of "Bui"; a partly drawn bar would add a fourth quad.
    EXPECT_EQ(DrawnQuads(), 3u);
}

TEST_F(LabelTest, AWrappingLabelInAFittedColumnTakesTheHeightOfItsLines) {
    auto& canvas = MakeCanvas();
    auto& column = MakeRect(canvas.gameObject(), "column", 300, 10);
    auto& layout = column.gameObject().AddComponent<engine::ui::VerticalLayout>();
    // The layout sets the size of its children, so the labels can start at 0 by 0.
    layout.controlChildWidth = layout.controlChildHeight = layout.forceExpandWidth = true;
    column.gameObject().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::ContentSizeFitter::Fit::PreferredSize;
    Label& one = MakeRect(column.gameObject(), "one", 0, 0).gameObject().AddComponent<Label>();
    one.SetText("Short");
    Label& many = MakeRect(column.gameObject(), "many", 0, 0).gameObject().AddComponent<Label>();
    many.SetText("A longer sentence that cannot fit on one line of three hundred units");
    // Lays out at once, so the sizes can be read without stepping a frame.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    const auto* oneRect = one.rectTransform();
    const auto* manyRect = many.rectTransform();
    EXPECT_EQ(manyRect->Size().x, 300);
    EXPECT_GT(many.LineCount(), 1);
    // The preferred height depends on where the text wraps, so it is asked for at the column's
    // width of 300.
    EXPECT_NEAR(manyRect->Size().y, many.GetPreferredSize(300).y, 1e-3);
    EXPECT_NEAR(column.Size().y, oneRect->Size().y + manyRect->Size().y, 1e-3);
    // Two lines need not be exactly twice as high as one, so a factor of 1.5 is enough to tell
    // them apart.
    EXPECT_GT(manyRect->Size().y, oneRect->Size().y * 1.5f);
}

TEST_F(LabelTest, CharacterLinesFollowTheLayout) {
    Label& label = MakeLabel("first\nsecond", 600, 100);
    EXPECT_EQ(label.LineCount(), 2);
    EXPECT_EQ(label.CharacterLine(0), 0);
    EXPECT_EQ(label.CharacterLine(label.CharacterCount() - 1), 1);
    // An index past the end of the text gives -1 instead of the last line.
    EXPECT_EQ(label.CharacterLine(999), -1);
}

}  // namespace
