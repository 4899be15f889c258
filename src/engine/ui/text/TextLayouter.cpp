/*
 * Places rich text in a box as glyph and sprite quads plus strike-through bars. BuildItems makes
 * one measured Item per character or sprite, BreakLines cuts the items into ranges, MeasureLines
 * gives each range its width and height, and Layout then aligns the lines and emits the quads.
 * Lines refer to items by index, and an item's index is also the character index in the result, so
 * no step may drop or reorder items. Fonts are asked for in pixels, but everything stored for
 * layout is in canvas units. PreferredSize runs the same path, so measuring and drawing break
 * lines alike.
 */
#include "engine/ui/text/TextLayouter.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/text/CharClass.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Hyphenator.h"
#include "engine/ui/text/IconAtlas.h"
#include "engine/ui/text/RichText.h"

namespace engine::ui {

namespace {

// Gives a sprite a character of its own, so that it takes one place in the character count.
constexpr char32_t OBJECT_REPLACEMENT = 0xFFFC;
constexpr float SMALL_CAPS_SCALE = 0.8f;
// Slack for rounding in summed advances, so that text which exactly fills the box does not wrap.
constexpr float EPSILON = 0.001f;

// One character (or sprite) of the text with its measured advance.
struct Item {
    char32_t ch = 0;      // as written; OBJECT_REPLACEMENT for a sprite
    char32_t drawCh = 0;  // what is drawn (small caps turn lower case into upper case)
    TextStyle style;
    // Differs from style.size for small capitals; line height and strike bars go by style.size.
    float drawSize = 0;
    float advance = 0;
    // Null for characters that draw nothing, such as line feeds; the advance still counts where
    // there is one.
    const FontGlyph* glyph = nullptr;
    // Points into the shared atlas's map, so the atlas must not be loaded again while a layout is
    // running.
    const IconSprite* icon = nullptr;
    std::string sprite;
    bool space = false;
    bool newline = false;
    bool invisible = false;  // carriage returns, unknown sprites
};

// A line as a range of items; `next` is where the following line starts.
struct Line {
    // `end` is exclusive. `next` equals `end` except after a line feed, which belongs to the line
    // but lies outside start..end, making `next` one more.
    int start = 0, end = 0, next = 0;
    bool hyphen = false;
    bool paragraphEnd = false;  // ended by a line feed or by the end of the text
    float width = 0;            // without trailing spaces, with the hyphen
    float height = 0, ascender = 0;
};

// Everything one layout call shares.
struct Context {
    const TextSettings& settings;
    FontLibrary& fonts;
    FontLibrary::CjkVariant variant;
    float scale;  // pixels per canvas unit

    // Takes a size in canvas units and asks for it in pixels, so the glyph's measures must be
    // divided by the scale: at scale 2, size 16 is fetched at 32, and an advance of 18 pixels is 9
    // units.
    const FontGlyph* Glyph(char32_t ch, const TextStyle& style, float size) const {
        return fonts.Glyph(settings.fontName, ch, size * scale, style.bold, style.italic, variant);
    }
    FontMetrics Metrics(float size, bool bold) const {
        FontMetrics m = fonts.Metrics(settings.fontName, size * scale, bold);
        m.ascender /= scale;
        m.descender /= scale;
        m.lineHeight /= scale;
        m.strikeOffset /= scale;
        m.strikeThickness /= scale;
        return m;
    }
};

// The set lasts as long as the program, so a text laid out again and again warns once per name.
void ReportUnknownSprite(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        Log::Warning("[Text] Unknown sprite [" + name + "] in a text; it is left out");
    }
}

std::vector<Item> BuildItems(std::string_view richUtf8, const Context& context) {
    TextStyle base = context.settings.base;
    // The font size setting replaces whatever size the base style carries, so percentages in
    // <size> tags count from it.
    base.size = context.settings.fontSize;
    std::vector<Item> items;
    const IconAtlas& icons = IconAtlas::Shared();
    for (const RichRun& run : RichText::Parse(richUtf8, base)) {
        if (!run.spriteName.empty()) {
            Item item;
            item.ch = item.drawCh = OBJECT_REPLACEMENT;
            item.style = run.style;
            item.drawSize = run.style.size;
            item.sprite = run.spriteName;
            item.icon = icons.Find(run.spriteName);
            if (item.icon == nullptr) {
                ReportUnknownSprite(run.spriteName);
                // The item stays, with no width, to keep later character indices in step with the
                // text.
                item.invisible = true;
            } else {
                const float height = run.style.size;
                // The icon is as tall as the font size and keeps its proportions, with 0.04 of the
                // height free on each side: at size 20 a square icon advances 20 + 1.6 = 21.6.
                item.advance =
                    height * static_cast<float>(item.icon->width) / static_cast<float>(item.icon->height) +
                    0.08f * height;
            }
            items.push_back(std::move(item));
            continue;
        }
        for (char32_t ch : run.text) {
            Item item;
            item.ch = item.drawCh = ch;
            item.style = run.style;
            item.drawSize = run.style.size;
            if (run.style.smallCaps) {
                const char32_t upper = CharClass::ToUpper(ch);
                // Only characters with a different upper case shrink: at size 20 a lower-case
                // letter is drawn as a capital at 16, while digits and real capitals stay at 20.
                if (upper != ch) {
                    item.drawCh = upper;
                    item.drawSize = run.style.size * SMALL_CAPS_SCALE;
                }
            }
            if (ch == U'\n') {
                item.newline = true;
            } else if (ch == U'\r' || ch == 0x200B || ch == 0xAD) {
                item.invisible = true;
                // A zero-width space draws nothing, yet still allows a line break after it.
                item.space = ch == 0x200B;
            } else {
                item.space = CharClass::IsBreakingSpace(ch);
                // A tab is measured as a space and then made four times as wide: a 5 unit space
                // gives 20.
                const char32_t measured = ch == U'\t' ? U' ' : item.drawCh;
                item.glyph = context.Glyph(measured, run.style, item.drawSize);
                if (item.glyph != nullptr) item.advance = item.glyph->advance / context.scale;
                if (ch == U'\t') item.advance *= 4;
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

bool IsLetter(const Item& item) { return item.sprite.empty() && CharClass::IsWordLetter(item.ch); }

bool IsHyphenLike(char32_t ch) { return ch == U'-' || ch == 0x2010 || ch == 0x2013 || ch == U'/'; }

// May a line end just before items[i]?
bool BreakBefore(const std::vector<Item>& items, int i) {
    // Needs i of at least 1, which BreakLines ensures by asking only beyond the start of a line.
    const Item& prev = items[static_cast<std::size_t>(i - 1)];
    const Item& cur = items[static_cast<std::size_t>(i)];
    // Refusing a break before a space keeps a group of spaces at the end of the line it follows.
    if (cur.space || cur.newline) return false;
    // Tested before the forbidding rules, so a space allows a break whatever character comes after
    // it.
    if (prev.space) return true;
    if (CharClass::ForbidsBreakBefore(cur.ch) || CharClass::ForbidsBreakAfter(prev.ch)) return false;
    if (CharClass::IsCjk(prev.ch) || CharClass::IsCjk(cur.ch)) return true;
    // Letters are needed on both sides, so "well-known" may break after the hyphen, but "-5" and
    // "1-2" may not.
    if (IsHyphenLike(prev.ch) && i >= 2 && IsLetter(items[static_cast<std::size_t>(i - 2)]) &&
        IsLetter(cur)) {
        return true;
    }
    return false;
}

float HyphenAdvance(const Context& context, const Item& before) {
    const FontGlyph* glyph = context.Glyph(U'-', before.style, before.drawSize);
    return glyph == nullptr ? 0 : glyph->advance / context.scale;
}

// Where the word that overflows at items[i] can be hyphenated so that its first part still fits.
int HyphenateAt(const std::vector<Item>& items, int start, int i, float maxWidth, const Context& context,
                const Hyphenator& hyphenator) {
    // -1 tells BreakLines to try its other ways of breaking. The start of a line cannot be
    // confused with it, as a result is always beyond `start`.
    if (!hyphenator.HasPatterns() || !IsLetter(items[static_cast<std::size_t>(i)])) return -1;
    int wordStart = i;
    while (wordStart > start && IsLetter(items[static_cast<std::size_t>(wordStart - 1)])) --wordStart;
    int wordEnd = i;
    // The word is read on past the overflow because the patterns need it whole. It uses the
    // characters as written, one per item, so a break point plus wordStart is an item index.
    while (wordEnd < static_cast<int>(items.size()) && IsLetter(items[static_cast<std::size_t>(wordEnd)]))
        ++wordEnd;
    std::u32string word;
    for (int k = wordStart; k < wordEnd; ++k) word.push_back(items[static_cast<std::size_t>(k)].ch);
    const std::vector<int> points = hyphenator.BreakPoints(word);
    // From the last point back, to keep as much as possible on the line. With wordStart 10, points
    // 2 and 5 and an overflow at 14, item 15 is passed over and 12 is tried.
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        const int at = wordStart + *point;
        if (at <= start || at > i) continue;
        float width = 0;
        for (int k = start; k < at; ++k) width += items[static_cast<std::size_t>(k)].advance;
        // The hyphen must fit as well, measured in the style of the letter it follows.
        if (width + HyphenAdvance(context, items[static_cast<std::size_t>(at - 1)]) <= maxWidth + EPSILON)
            return at;
    }
    return -1;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth, const Context& context) {
    std::vector<Line> lines;
    const int n = static_cast<int>(items.size());
    // Empty text has no lines at all, and so a preferred size of zero.
    if (n == 0) return lines;
    // A width of 0 or less means unlimited; lines then end only at line feeds.
    const bool wrapping = context.settings.wrap && maxWidth > 0;
    const Hyphenator& hyphenator = Hyphenator::IfLoaded(context.settings.language);
    int start = 0;
    while (true) {
        Line line;
        line.start = start;
        // The line takes all remaining items unless the loop below finds an earlier end.
        line.end = line.next = n;
        line.paragraphEnd = true;
        float x = 0;
        int lastBreak = -1;
        for (int i = start; i < n; ++i) {
            const Item& item = items[static_cast<std::size_t>(i)];
            if (item.newline) {
                line.end = i;
                line.next = i + 1;
                break;
            }
            // Noted before the overflow test, so a break just before the overflowing item counts.
            // With "ab cd" at 10 units a character in a box of 30, c overflows at item 3 and the
            // break is 3: the space stays behind and "cd" moves down.
            if (i > start && BreakBefore(items, i)) lastBreak = i;
            // Spaces may hang over the edge, as they are not counted in the line's width.
            // Requiring i > start puts at least one item on each line, without which a box
            // narrower than one character would loop forever.
            if (wrapping && !item.space && i > start && x + item.advance > maxWidth + EPSILON) {
                line.paragraphEnd = false;
                const int hyphenAt = HyphenateAt(items, start, i, maxWidth, context, hyphenator);
                // Hyphenation comes first, even when an earlier space could take the break, so
                // lines are filled as far as the patterns allow.
                if (hyphenAt > 0) {
                    line.end = line.next = hyphenAt;
                    line.hyphen = true;
                } else if (lastBreak > start) {
                    line.end = line.next = lastBreak;
                } else {
                    line.end = line.next = i;  // one word wider than the box: cut it where it overflows
                }
                break;
            }
            x += item.advance;
        }
        lines.push_back(line);
        if (line.next >= n) {
            // A closing line feed opens one more, empty line.
            if (line.end < n) lines.push_back(Line{n, n, n, false, true});
            break;
        }
        start = line.next;
    }
    return lines;
}

void MeasureLines(std::vector<Line>& lines, const std::vector<Item>& items, const Context& context) {
    for (Line& line : lines) {
        // Trailing spaces are left out so that they do not shift centred or right-aligned text;
        // Layout finds the same end again.
        int visibleEnd = line.end;
        while (visibleEnd > line.start && items[static_cast<std::size_t>(visibleEnd - 1)].space) --visibleEnd;
        line.width = 0;
        for (int k = line.start; k < visibleEnd; ++k)
            line.width += items[static_cast<std::size_t>(k)].advance;
        if (line.hyphen) line.width += HyphenAdvance(context, items[static_cast<std::size_t>(line.end - 1)]);
        // The tallest character sets the line's height; an empty line takes the style of its line feed.
        float size = 0;
        bool bold = false;
        // The range runs to `next` to take in the line feed. The empty line after a closing line
        // feed has no item at all and falls back to the font size setting.
        for (int k = line.start;
             k < std::max(line.next, line.start + 1) && k < static_cast<int>(items.size()); ++k) {
            const Item& item = items[static_cast<std::size_t>(k)];
            // The comparison is strict, so among equally tall items the first decides whether bold
            // metrics are used.
            if (item.style.size > size) size = item.style.size, bold = item.style.bold;
        }
        if (size <= 0) size = context.settings.fontSize;
        const FontMetrics metrics = context.Metrics(size, bold);
        line.height = metrics.lineHeight;
        line.ascender = metrics.ascender;
    }
}

void AddStrike(TextLayoutResult& result, int lineIndex, float x0, float x1, float baseline, const Item& item,
               const Context& context) {
    if (x1 <= x0) return;
    const FontMetrics metrics = context.Metrics(item.style.size, item.style.bold);
    const float thickness = metrics.strikeThickness;
    // The bar is centred strikeOffset above the baseline: with baseline 20, offset 6 and thickness
    // 2 it runs from 13 to 15. The three strike vectors grow together, so one index serves them
    // all.
    result.strikeLines.push_back(
        Rect{x0, baseline - metrics.strikeOffset - thickness / 2, x1 - x0, thickness});
    result.strikeColors.push_back(item.style.color);
    result.strikeLineIndices.push_back(lineIndex);
}

}  // namespace

TextLayoutResult TextLayouter::Layout(std::string_view richUtf8, const TextSettings& settings, float boxWidth,
                                      float boxHeight) {
    // A pixel scale of 0 or less becomes 1, since glyph and font measures are divided by it.
    const Context context{settings, FontLibrary::Shared(), FontLibrary::VariantForLanguage(settings.language),
                          settings.pixelScale > 0 ? settings.pixelScale : 1.0f};
    TextLayoutResult result;
    const std::vector<Item> items = BuildItems(richUtf8, context);
    std::vector<Line> lines = BreakLines(items, boxWidth, context);
    MeasureLines(lines, items, context);

    result.characterCount = static_cast<int>(items.size());
    result.characterLines.assign(items.size(), 0);
    result.lineCount = static_cast<int>(lines.size());
    float totalHeight = 0;
    float widest = 0;
    for (const Line& line : lines) {
        // Line spacing counts between lines and not after the last: three lines of 20 at spacing
        // 1.5 make 30 + 30 + 20 = 80.
        totalHeight += line.height * (&line == &lines.back() ? 1.0f : settings.lineSpacing);
        widest = std::max(widest, line.width);
    }
    result.preferredSize = Vec2{widest, totalHeight};

    // Without a box width, lines are aligned against the widest of them.
    const float width = boxWidth > 0 ? boxWidth : widest;
    float top = 0;
    // Text taller than the box starts above it: 80 in a box of 50 gives -15 for the middle and -30
    // for the bottom.
    if (boxHeight > 0 && settings.valign == TextVAlign::Middle) top = (boxHeight - totalHeight) / 2;
    if (boxHeight > 0 && settings.valign == TextVAlign::Bottom) top = boxHeight - totalHeight;

    for (int lineIndex = 0; lineIndex < static_cast<int>(lines.size()); ++lineIndex) {
        const Line& line = lines[static_cast<std::size_t>(lineIndex)];
        // Runs to `next`, so a line feed is counted on the line it ends.
        for (int k = line.start; k < line.next && k < result.characterCount; ++k) {
            result.characterLines[static_cast<std::size_t>(k)] = lineIndex;
        }
        const float baseline = top + line.ascender;
        const float extra = width - line.width;
        float x = 0;
        float spaceExtra = 0, letterExtra = 0;
        switch (settings.align) {
            case TextAlign::Left:
                break;
            case TextAlign::Center:
                x = extra / 2;
                break;
            case TextAlign::Right:
                x = extra;
                break;
            case TextAlign::Justified: {
                // The last line of a paragraph keeps its natural width, as does a line that
                // already fills the box.
                if (line.paragraphEnd || extra <= 0 || !settings.wrap) break;
                int visibleEnd = line.end;
                // A trailing space would take a share of the extra width and leave the last word
                // short of the right edge.
                while (visibleEnd > line.start && items[static_cast<std::size_t>(visibleEnd - 1)].space)
                    --visibleEnd;
                int spaces = 0, letters = 0;
                bool cjk = false;
                for (int k = line.start; k < visibleEnd; ++k) {
                    const Item& item = items[static_cast<std::size_t>(k)];
                    if (item.space) {
                        ++spaces;
                    } else {
                        ++letters;
                        cjk = cjk || CharClass::IsCjk(item.ch);
                    }
                }
                if (spaces > 0) {
                    // With 12 units left and 3 spaces each grows by 4. The hyphen is already in
                    // line.width, so a hyphenated line ends flush too.
                    spaceExtra = extra / static_cast<float>(spaces);
                } else if (cjk && letters > 1) {
                    // Without spaces, Chinese, Japanese or Korean text is spread between
                    // characters: 5 of them have 4 gaps, so 8 units left give 2 each.
                    letterExtra = extra / static_cast<float>(letters - 1);
                }
                break;
            }
        }
        float strikeStart = 0;
        const Item* strikeItem = nullptr;
        // Does nothing when no bar is open, so it can be called at any change and again at the
        // line's end; a bar therefore stays within one line.
        auto closeStrike = [&](float end) {
            if (strikeItem != nullptr)
                AddStrike(result, lineIndex, strikeStart, end, baseline, *strikeItem, context);
            strikeItem = nullptr;
        };
        int visibleEnd = line.end;
        while (visibleEnd > line.start && items[static_cast<std::size_t>(visibleEnd - 1)].space) --visibleEnd;
        for (int k = line.start; k < line.end; ++k) {
            const Item& item = items[static_cast<std::size_t>(k)];
            // Strike bars run over struck characters of one colour and size, spaces between them included.
            const bool struck = item.style.strike && k < visibleEnd && !item.invisible;
            if (strikeItem != nullptr && (!struck || item.style.size != strikeItem->style.size ||
                                          item.style.color.r != strikeItem->style.color.r ||
                                          item.style.color.g != strikeItem->style.color.g ||
                                          item.style.color.b != strikeItem->style.color.b ||
                                          item.style.color.a != strikeItem->style.color.a)) {
                closeStrike(x);
            }
            if (struck && strikeItem == nullptr) {
                strikeItem = &item;
                strikeStart = x;
            }
            if (item.icon != nullptr) {
                LaidGlyph glyph;
                glyph.ch = item.ch;
                glyph.charIndex = k;
                glyph.lineIndex = lineIndex;
                const float height = item.style.size;
                const float w =
                    height * static_cast<float>(item.icon->width) / static_cast<float>(item.icon->height);
                // The left margin is half of the 0.08 added to the advance. The icon dips 0.12 of
                // its height below the baseline: at size 20 it reaches from 17.6 above to 2.4
                // below.
                glyph.quad = Rect{x + 0.04f * height, baseline + 0.12f * height - height, w, height};
                glyph.uv = item.icon->uv;
                // White keeps the icon's own colours; only the text's alpha is taken over, so
                // icons fade along with the text.
                glyph.color = Color{1, 1, 1, item.style.color.a};
                glyph.isSprite = true;
                glyph.spriteName = item.sprite;
                glyph.strike = item.style.strike;
                result.glyphs.push_back(std::move(glyph));
            } else if (item.glyph != nullptr && !item.space && item.glyph->width > 0 &&
                       item.glyph->height > 0) {
                const FontGlyph& font = *item.glyph;
                LaidGlyph glyph;
                glyph.ch = item.drawCh;
                glyph.charIndex = k;
                glyph.lineIndex = lineIndex;
                // `top` is measured upwards from the baseline while y runs downwards, hence the
                // subtraction: with baseline 20, top 24 pixels and scale 2 the quad starts at y 8.
                glyph.quad = Rect{x + font.left / context.scale, baseline - font.top / context.scale,
                                  static_cast<float>(font.width) / context.scale,
                                  static_cast<float>(font.height) / context.scale};
                glyph.uv = font.uv;
                glyph.atlasPage = font.page;
                glyph.color = item.style.color;
                glyph.strike = item.style.strike;
                result.glyphs.push_back(std::move(glyph));
            }
            // Outside the branches above, so items that draw nothing still move the pen by their
            // advance.
            x += item.advance;
            if (item.space && k < visibleEnd) x += spaceExtra;
            // The last visible character gets no extra after it, matching the letters - 1 gaps
            // counted above.
            if (!item.space && k + 1 < visibleEnd) x += letterExtra;
        }
        if (line.hyphen && line.end > line.start) {
            const Item& before = items[static_cast<std::size_t>(line.end - 1)];
            // Must ask for the same glyph as HyphenAdvance, or the hyphen would not fill the room
            // that breaking and measuring kept for it.
            const FontGlyph* font = context.Glyph(U'-', before.style, before.drawSize);
            if (font != nullptr) {
                LaidGlyph glyph;
                glyph.ch = U'-';
                glyph.charIndex = line.end - 1;
                glyph.lineIndex = lineIndex;
                glyph.quad = Rect{x + font->left / context.scale, baseline - font->top / context.scale,
                                  static_cast<float>(font->width) / context.scale,
                                  static_cast<float>(font->height) / context.scale};
                glyph.uv = font->uv;
                glyph.atlasPage = font->page;
                glyph.color = before.style.color;
                glyph.strike = before.style.strike;
                result.glyphs.push_back(std::move(glyph));
                x += font->advance / context.scale;
            }
        }
        // After the hyphen, so that a bar still open at the line's end covers it as well.
        closeStrike(x);
        top += line.height * settings.lineSpacing;
    }
    return result;
}

// The height of 0 turns vertical alignment off, which does not affect the size; a maxWidth of 0
// measures the text unwrapped.
Vec2 TextLayouter::PreferredSize(std::string_view richUtf8, const TextSettings& settings, float maxWidth) {
    return Layout(richUtf8, settings, maxWidth, 0).preferredSize;
}

}  // namespace engine::ui
