/*
 * Lays out text with the real fonts and checks the glyph quads, lines and sizes that come back.
 * The helpers turn a result into the characters of each line and its right edge, so tests can
 * compare wrapping, hyphens and alignment without fixed glyph widths. Fonts, hyphenation patterns
 * and icons come from shared libraries, so tests that need patterns or icons load them first. A
 * width of 0 means the text is not wrapped, and then only line feeds start new lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Hyphenator.h"
#include "engine/ui/text/IconAtlas.h"
#include "engine/ui/text/TextLayouter.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {
namespace {

// The size of 32 is what the tests below reckon from, such as the box for five Chinese characters
// and the height of a sprite.
TextSettings Settings(std::string language = "English", TextAlign align = TextAlign::Left) {
    TextSettings settings;
    settings.fontSize = 32;
    settings.language = std::move(language);
    settings.align = align;
    return settings;
}

// The drawn characters of each line, a hyphen added at a break included.
std::vector<std::u32string> LineTexts(const TextLayoutResult& result) {
    std::vector<std::u32string> lines(static_cast<std::size_t>(result.lineCount));
    for (const LaidGlyph& glyph : result.glyphs) {
        // A sprite has no character of its own, so it is shown as @. Spaces have no glyph and are
        // missing from the line.
        lines[static_cast<std::size_t>(glyph.lineIndex)].push_back(glyph.isSprite ? U'@' : glyph.ch);
    }
    return lines;
}

// Measures the drawn quads rather than the pen position, and gives 0 for a line without glyphs.
float RightEdge(const TextLayoutResult& result, int line) {
    float right = 0;
    for (const LaidGlyph& glyph : result.glyphs) {
        if (glyph.lineIndex == line) right = std::max(right, glyph.quad.x + glyph.quad.w);
    }
    return right;
}

TEST(TextLayouterTest, WrapsAtTheBoxWidthBetweenWords) {
    const float width = 200;
    const auto result =
        TextLayouter::Layout("Build a house next to the solar panel and a farm", Settings(), width, 0);
    EXPECT_GT(result.lineCount, 2);
    for (int line = 0; line < result.lineCount; ++line) EXPECT_LE(RightEdge(result, line), width) << line;
    // Words are never split: every line starts with the first letter of a word.
    const auto lines = LineTexts(result);
    std::u32string joined;
    for (const auto& line : lines) joined += line;
    // The sentence without its spaces: a lost or repeated letter, or a hyphen added at a break,
    // would make it differ.
    EXPECT_EQ(Utf8::Encode(joined), "Buildahousenexttothesolarpanelandafarm");
    EXPECT_EQ(lines.back().find(U'-'), std::u32string::npos);
}

TEST(TextLayouterTest, HyphenatesALongWordThatDoesNotFit) {
    struct Case {
        const char* language;
        const char* word;
    };
    const Case cases[] = {{"German", "Donaudampfschifffahrtsgesellschaft"},
                          {"English", "incomprehensibilities"}};
    for (const Case& c : cases) {
        Hyphenator::ForLanguage(c.language);  // patterns load on a worker; wait for them here
        // The word is too wide for 220 and has no spaces, so the lines can only come from breaks
        // inside it.
        const auto result = TextLayouter::Layout(c.word, Settings(c.language), 220, 0);
        ASSERT_GT(result.lineCount, 1) << c.word;
        const auto lines = LineTexts(result);
        std::u32string rebuilt;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::u32string line = lines[k];
            if (k + 1 < lines.size()) {
                ASSERT_FALSE(line.empty());
                EXPECT_EQ(line.back(), U'-') << c.word << " line " << k;
                // At least two letters and the hyphen, in step with the smallest break point the
                // hyphenator gives.
                EXPECT_GE(line.size(), 3u) << c.word << " line " << k;
                // Taking off the added hyphens must leave the word exactly as it was.
                line.pop_back();
            }
            // Measured with the hyphen included, so room for it has to be kept when the break is
            // chosen.
            EXPECT_LE(RightEdge(result, static_cast<int>(k)), 220.0f);
            rebuilt += line;
        }
        EXPECT_EQ(Utf8::Encode(rebuilt), c.word);
    }
}

TEST(TextLayouterTest, WithoutPatternsALongWordIsCutWithoutHyphen) {
    const auto result =
        TextLayouter::Layout("Çekoslovakyalılaştıramadıklarımızdanmışsınız", Settings("Turkish"), 220, 0);
    EXPECT_GT(result.lineCount, 1);
    // The text holds no hyphen, so one found here would have been added at a cut.
    for (const LaidGlyph& glyph : result.glyphs) EXPECT_NE(glyph.ch, U'-');
    for (int line = 0; line < result.lineCount; ++line) EXPECT_LE(RightEdge(result, line), 220.0f);
}

TEST(TextLayouterTest, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "这是一个很长的中文句子，没有空格也能换行。";
    // Room for five characters of 32 and 8 to spare. Cut after every five, the 21 characters would
    // leave the full stop alone at the start of the fifth line, which the checks below forbid.
    const auto result = TextLayouter::Layout(text, Settings("ChineseSimplified"), 5 * 32 + 8, 0);
    EXPECT_GE(result.lineCount, 4);
    const auto lines = LineTexts(result);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_FALSE(lines[k].empty());
        EXPECT_NE(lines[k].front(), U'，') << k;
        EXPECT_NE(lines[k].front(), U'。') << k;
        EXPECT_LE(lines[k].size(), 6u) << k;
        EXPECT_EQ(lines[k].find(U'-'), std::u32string::npos);
    }
}

TEST(TextLayouterTest, JustifiedLinesFillTheWidthExceptTheLast) {
    const float width = 400;
    const auto result = TextLayouter::Layout(
        "Connect every building to the starship with tunnels and communication towers before the last turn",
        Settings("English", TextAlign::Justified), width, 0);
    ASSERT_GT(result.lineCount, 2);
    // Stops before the last line, which is not stretched and has to end well short of the width.
    for (int line = 0; line + 1 < result.lineCount; ++line)
        EXPECT_NEAR(RightEdge(result, line), width, 3.0f) << line;
    EXPECT_LT(RightEdge(result, result.lineCount - 1), width - 30);
    // The left edge stays put: justification only widens the spaces.
    const auto left = TextLayouter::Layout("Connect every", Settings(), width, 0);
    // Both texts start with the same letter, so equal positions show that the first glyph was not
    // moved.
    EXPECT_FLOAT_EQ(result.glyphs.front().quad.x, left.glyphs.front().quad.x);
}

TEST(TextLayouterTest, AlignmentPlacesLinesInTheBox) {
    const float width = 600;
    const auto left = TextLayouter::Layout("Turn", Settings("English", TextAlign::Left), width, 0);
    const auto centre = TextLayouter::Layout("Turn", Settings("English", TextAlign::Center), width, 0);
    const auto right = TextLayouter::Layout("Turn", Settings("English", TextAlign::Right), width, 0);
    const float textWidth = left.preferredSize.x;
    // Comparing the same first letter cancels the gap between the pen and its quad, leaving the
    // shift alone: half the free width for centre and all of it for right. A text 100 wide in the
    // box of 600 would move by 250 and 500.
    EXPECT_NEAR(centre.glyphs.front().quad.x - left.glyphs.front().quad.x, (width - textWidth) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs.front().quad.x - left.glyphs.front().quad.x, width - textWidth, 0.01f);

    TextSettings middle = Settings();
    middle.valign = TextVAlign::Middle;
    // The box height matters only here: the free height is 300 less the text height, and half of
    // it goes above the line.
    const auto top = TextLayouter::Layout("Turn", Settings(), width, 300);
    const auto mid = TextLayouter::Layout("Turn", middle, width, 300);
    EXPECT_NEAR(mid.glyphs.front().quad.y - top.glyphs.front().quad.y, (300 - top.preferredSize.y) / 2,
                0.01f);
}

TEST(TextLayouterTest, PreferredSizeIsTheWidestLineAndAllLines) {
    const TextSettings settings = Settings();
    const Vec2 oneLine = TextLayouter::PreferredSize("Minerals and energy", settings, 0);
    // At 70% of its one-line width the text no longer fits on one line but does fit on two, hence
    // the doubled height below.
    const Vec2 wrapped = TextLayouter::PreferredSize("Minerals and energy", settings, oneLine.x * 0.7f);
    EXPECT_GT(oneLine.x, 0);
    EXPECT_LT(wrapped.x, oneLine.x * 0.7f + 0.01f);
    EXPECT_NEAR(wrapped.y, 2 * oneLine.y, 0.01f);
    // Trailing spaces do not widen a line; a line feed adds a line.
    EXPECT_FLOAT_EQ(TextLayouter::PreferredSize("Minerals and energy   ", settings, 0).x, oneLine.x);
    // The line after a final line feed counts even though it is empty, while a text with no
    // characters at all has no height.
    EXPECT_NEAR(TextLayouter::PreferredSize("Minerals\n", settings, 0).y, 2 * oneLine.y, 0.01f);
    EXPECT_EQ(TextLayouter::PreferredSize("", settings, 0).y, 0);
    // A bigger size tag makes its line taller.
    EXPECT_GT(TextLayouter::PreferredSize("Minerals <size=64>and</size> energy", settings, 0).y,
              oneLine.y * 1.5f);
}

TEST(TextLayouterTest, EveryCharacterKnowsItsLine) {
    const auto result = TextLayouter::Layout("ab c\n<color=red>de", Settings(), 0, 0);
    // Tags are not counted but the space and the line feed are: a, b, space, c, line feed, d, e.
    EXPECT_EQ(result.characterCount, 7);
    EXPECT_EQ(result.lineCount, 2);
    // The line feed at index 4 belongs to the line it ends.
    EXPECT_EQ(result.characterLines, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
    // Spaces draw nothing but keep their index, so glyph indices skip them.
    std::vector<int> indices;
    for (const LaidGlyph& glyph : result.glyphs) indices.push_back(glyph.charIndex);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 3, 5, 6}));
    EXPECT_FLOAT_EQ(result.glyphs.back().color.g, 0.0f);
    EXPECT_FLOAT_EQ(result.glyphs.front().color.g, 1.0f);
}

TEST(TextLayouterTest, StrikeThroughDrawsOneBarOverTheStruckWords) {
    const auto result = TextLayouter::Layout("<s>Build 2 houses</s>   ", Settings(), 0, 0);
    ASSERT_EQ(result.strikeLines.size(), 1u);
    const Rect bar = result.strikeLines[0];
    EXPECT_NEAR(bar.x, 0, 0.01f);
    // The preferred width leaves out the trailing spaces, so the bar must end at the last struck
    // word. It is one bar because the spaces between the words are struck too.
    EXPECT_NEAR(bar.x + bar.w, result.preferredSize.x, 0.01f);
    EXPECT_GT(bar.y, 0);
    EXPECT_LT(bar.y, result.preferredSize.y);
    for (const LaidGlyph& glyph : result.glyphs) EXPECT_TRUE(glyph.strike);

    TextSettings struck = Settings();
    struck.base.strike = true;  // the label's own font style
    // A bar cannot run over a line break, so two lines give two.
    EXPECT_EQ(TextLayouter::Layout("a b\nc", struck, 0, 0).strikeLines.size(), 2u);
    EXPECT_TRUE(TextLayouter::Layout("open", Settings(), 0, 0).strikeLines.empty());
}

TEST(TextLayouterTest, SmallCapsDrawsSmallerCapitals) {
    const auto result = TextLayouter::Layout("<smallcaps>Ab</smallcaps>", Settings(), 0, 0);
    ASSERT_EQ(result.glyphs.size(), 2u);
    // The glyph carries the capital that is drawn, not the letter that was written.
    EXPECT_EQ(result.glyphs[1].ch, U'B');
    EXPECT_LT(result.glyphs[1].quad.h, result.glyphs[0].quad.h);
}

TEST(TextLayouterTest, AMissingGlyphIsAVisibleBoxReportedOnce) {
    int reports = 0;
    ScopedLogSink sink([&reports](const std::string& message, const std::string&, LogLevel) {
        if (message.find("U+1F600") != std::string::npos) ++reports;
    });
    // The bytes are U+1F600 in UTF-8, the character the sink looks for.
    const auto first = TextLayouter::Layout("ok \xF0\x9F\x98\x80", Settings(), 0, 0);
    const auto second = TextLayouter::Layout("\xF0\x9F\x98\x80!", Settings(), 0, 0);
    // The shared font library remembers what it has reported, so the second layout stays silent.
    // Another test laying out this character earlier in the same process would use up the report.
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(first.glyphs.size(), 3u);
    // The box keeps the character that was asked for, not a substitute.
    EXPECT_EQ(first.glyphs[2].ch, 0x1F600u);
    EXPECT_GT(first.glyphs[2].quad.w, 0);
    EXPECT_GT(first.glyphs[2].quad.h, 0);
    EXPECT_EQ(FontLibrary::Shared().MissingReported().count(0x1F600), 1u);
}

// Sprites need the icon atlas.
class TextLayouterSpriteTest : public testing::Test {
protected:
    // Runs once for the suite, as the shared atlas is what the layouter is expected to draw
    // sprites from and it stays loaded between tests.
    static void SetUpTestSuite() {
        ASSERT_TRUE(IconAtlas::Shared().Load(IconAtlas::DefaultIndexPath(COLONY_CONTENT_DIR)));
    }
};

TEST_F(TextLayouterSpriteTest, SpriteTagsDrawTheirIconInTheLine) {
    const auto result =
        TextLayouter::Layout("2 <sprite name=building_house> <size=20>(House)</size>", Settings(), 0, 0);
    const auto sprite = std::find_if(result.glyphs.begin(), result.glyphs.end(),
                                     [](const LaidGlyph& glyph) { return glyph.isSprite; });
    ASSERT_NE(sprite, result.glyphs.end());
    EXPECT_EQ(sprite->spriteName, "building_house");
    // The whole tag counts as one character, after the digit and the space.
    EXPECT_EQ(sprite->charIndex, 2);
    const IconSprite* icon = IconAtlas::Shared().Find("building_house");
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(sprite->uv.x, icon->uv.x);
    // The sprite is as high as the font size around it, 32; the size tag comes later and does not
    // affect it.
    EXPECT_FLOAT_EQ(sprite->quad.h, 32.0f);
    EXPECT_GT(sprite->quad.x, result.glyphs.front().quad.x + result.glyphs.front().quad.w);
    // Digit, space, sprite and space make 4, and the bracketed word adds 7.
    EXPECT_EQ(result.characterCount, 11);
}

TEST_F(TextLayouterSpriteTest, AnUnknownSpriteIsLeftOutAndReported) {
    int reports = 0;
    ScopedLogSink sink([&reports](const std::string& message, const std::string&, LogLevel) {
        if (message.find("no_such_icon") != std::string::npos) ++reports;
    });
    const auto result = TextLayouter::Layout("a<sprite name=no_such_icon>b", Settings(), 0, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(result.glyphs.size(), 2u);
    // The sprite is not drawn but still takes its place in the count, so the indices of later
    // characters do not shift.
    EXPECT_EQ(result.characterCount, 3);
}

}  // namespace
}  // namespace engine::ui
