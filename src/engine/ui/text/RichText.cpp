/*
 * Turns tagged UTF-8 text into runs of one style each, and answers questions about such text by
 * parsing it again. Parse decodes to whole characters and walks them once, with ParseState
 * remembering which tags are open. Each candidate tag goes to ApplyTag, which either changes that
 * state or refuses, and a refused tag is kept as ordinary characters. CurrentStyle combines the
 * state with the caller's base style for each character, and AppendChar joins it to the last run
 * or starts a new one. IsStruckThrough and StripTags both read Parse's runs, so they agree with
 * what is drawn about what counts as a tag.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/io/Hex.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

// What the parser is inside of while it walks the text.
struct ParseState {
    // Stacks, so a closing tag brings back the enclosing value; empty means the base style
    // applies. Colours and sizes are separate, so their tags may overlap without nesting properly.
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Nesting depths: after "<b><b>x</b>" bold is still 1, and the text stays bold until the
    // second closing tag.
    int strike = 0, bold = 0, italic = 0, smallCaps = 0;
    bool noParse = false;
};

// Exact float comparison is enough here, as equal styles are copies of the same parsed or base
// values.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.size == b.size && a.strike == b.strike && a.bold == b.bold &&
           a.italic == b.italic && a.smallCaps == b.smallCaps;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Gives a colour from hex digits or a known name, with or without quotes. Alpha stays 1 when the
// hex form has none. Anything else gives nullopt, which keeps the whole tag as literal text.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (char c : hex) {
            if (Hex::Digit(c) < 0) return std::nullopt;
        }
        const bool shortForm = hex.size() <= 4;
        const std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t k = 0; k < channels; ++k) {
            // Multiplying by 17 doubles a single digit, so "#F80" equals "#FF8800": F is 15 * 17 =
            // 255 and 8 is 136.
            const int v = shortForm ? Hex::Digit(hex[k]) * 17
                                    : Hex::Digit(hex[2 * k]) * 16 + Hex::Digit(hex[2 * k + 1]);
            parts[k] = static_cast<float>(v) / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named NAMED[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    const std::string lower = Lower(value);
    for (const Named& named : NAMED) {
        if (lower == named.name) return named.color;
    }
    return std::nullopt;
}

// The whole text must be one number: trailing characters fail, and so does a leading '+', which
// from_chars does not accept.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;  // no inf or nan
    return value;
}

// A size kept between 0 and the largest the game draws (a percentage or a sum may overflow to inf).
float ClampSize(float size) { return std::clamp(size, 0.0f, RichText::MAX_SIZE); }

// The new size of a <size=...> tag relative to the current size and the base, or none when bad.
std::optional<float> ParseSize(std::string_view value, float current, float base) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    // Percentages count from the base size, not the current one, so nested ones do not multiply:
    // with base 20, "150%" is 30 even inside a <size=40>.
    if (value.back() == '%') {
        const auto percent = ParseNumber(value.substr(0, value.size() - 1));
        if (!percent || *percent < 0) return std::nullopt;
        return ClampSize(base * *percent / 100.0f);
    }
    // A bare "px" is left alone and then fails as a number, so `value` cannot be empty when its
    // first character is read below.
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px")
        value = value.substr(0, value.size() - 2);
    // The sign is cut off before parsing and applied to the current size: inside a size of 20,
    // "-5" gives 15, and "-30" is raised to 0.
    if (value.front() == '+' || value.front() == '-') {
        const auto delta = ParseNumber(value.substr(1));
        if (!delta) return std::nullopt;
        return ClampSize(value.front() == '+' ? current + *delta : current - *delta);
    }
    const auto size = ParseNumber(value);
    if (!size || *size < 0) return std::nullopt;
    return ClampSize(*size);
}

// The NAME of `sprite name=NAME` (other attributes are allowed and ignored); empty when absent.
std::string SpriteName(std::string_view attributes) {
    // Each round reads one key and its optional value, and the first "name" wins. Double quotes
    // let a value hold spaces; without a closing quote it runs to the end of the tag.
    std::size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && attributes[i] == ' ') ++i;
        const std::size_t keyStart = i;
        while (i < attributes.size() && attributes[i] != '=' && attributes[i] != ' ') ++i;
        const std::string key = Lower(attributes.substr(keyStart, i - keyStart));
        std::string_view value;
        if (i < attributes.size() && attributes[i] == '=') {
            ++i;
            const std::size_t valueStart = i;
            if (i < attributes.size() && attributes[i] == '"') {
                const std::size_t close = attributes.find('"', i + 1);
                i = close == std::string_view::npos ? attributes.size() : close + 1;
            } else {
                while (i < attributes.size() && attributes[i] != ' ') ++i;
            }
            value = Unquote(attributes.substr(valueStart, i - valueStart));
        }
        if (key == "name") return std::string(value);
    }
    return {};
}

// Applies one tag to the state; a sprite tag fills `sprite`. False for anything that is not a tag
// we know, which the caller then keeps as literal text.
bool ApplyTag(std::string_view tag, ParseState& state, const TextStyle& base, std::string& sprite) {
    // The name ends at the first '=' or space, and a value counts only directly after the '='. So
    // "color red" has an empty value, which ParseColor refuses.
    const std::size_t split = tag.find_first_of("= ");
    const std::string name = Lower(tag.substr(0, split));
    const std::string_view rest = split == std::string_view::npos ? std::string_view() : tag.substr(split);
    const std::string_view value = !rest.empty() && rest.front() == '=' ? rest.substr(1) : std::string_view();
    const bool bare = rest.empty();
    // A closing tag with nothing open is still a known tag: it disappears from the text and the
    // depth stays at 0.
    auto pop = [](int& counter) {
        if (counter > 0) --counter;
        return true;
    };
    if (name == "color") {
        const auto color = ParseColor(value);
        if (!color) return false;
        state.colors.push_back(*color);
        return true;
    }
    if (name == "size") {
        const float current = state.sizes.empty() ? base.size : state.sizes.back();
        const auto size = ParseSize(value, current, base.size);
        if (!size) return false;
        state.sizes.push_back(*size);
        return true;
    }
    if (name == "sprite") {
        sprite = SpriteName(rest);
        // A sprite without a name is refused, since Parse tells a sprite tag from a style tag by
        // this string being non-empty.
        return !sprite.empty();
    }
    // The tags below take no attributes, so "<b >" or "<b=1>" stays literal.
    if (!bare) return false;
    if (name == "/color") {
        if (!state.colors.empty()) state.colors.pop_back();
        return true;
    }
    if (name == "/size") {
        if (!state.sizes.empty()) state.sizes.pop_back();
        return true;
    }
    if (name == "s") return ++state.strike, true;
    if (name == "/s") return pop(state.strike);
    if (name == "b") return ++state.bold, true;
    if (name == "/b") return pop(state.bold);
    if (name == "i") return ++state.italic, true;
    if (name == "/i") return pop(state.italic);
    if (name == "smallcaps") return ++state.smallCaps, true;
    if (name == "/smallcaps") return pop(state.smallCaps);
    if (name == "noparse") return state.noParse = true, true;
    return false;
}

// Tags can add strike, bold, italic or small caps to the base but cannot take away what the base
// already has.
TextStyle CurrentStyle(const ParseState& state, const TextStyle& base) {
    TextStyle style = base;
    if (!state.colors.empty()) style.color = state.colors.back();
    if (!state.sizes.empty()) style.size = state.sizes.back();
    style.strike = base.strike || state.strike > 0;
    style.bold = base.bold || state.bold > 0;
    style.italic = base.italic || state.italic > 0;
    style.smallCaps = base.smallCaps || state.smallCaps > 0;
    return style;
}

// A sprite ends the run before it, even when the style is the same, because a sprite's run must
// keep its text empty.
void AppendChar(std::vector<RichRun>& runs, char32_t ch, const TextStyle& style) {
    if (runs.empty() || !runs.back().spriteName.empty() || !SameStyle(runs.back().style, style)) {
        runs.push_back(RichRun{{}, style, {}});
    }
    runs.back().text.push_back(ch);
}

// `word` must be lower case: only the text's side is folded, and only A to Z.
bool StartsWithNoCase(std::u32string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char32_t c = text[at + k];
        const char32_t lower = c >= 'A' && c <= 'Z' ? c + 32 : c;
        if (lower != static_cast<char32_t>(word[k])) return false;
    }
    return true;
}

}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view utf8, const TextStyle& base) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<RichRun> runs;
    ParseState state;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t ch = text[i];
        if (ch != U'<') {
            AppendChar(runs, ch, CurrentStyle(state, base));
            ++i;
            continue;
        }
        if (state.noParse) {
            if (StartsWithNoCase(text, i, "</noparse>")) {
                state.noParse = false;
                // The length of "</noparse>". It is matched here and not in ApplyTag, so outside a
                // <noparse> it is literal text.
                i += 10;
            } else {
                AppendChar(runs, ch, CurrentStyle(state, base));
                ++i;
            }
            continue;
        }
        // A tag runs to the next '>' and holds no other '<' and only ASCII.
        std::size_t close = i + 1;
        bool ascii = true;
        // Stopping at another '<' lets a stray one stand without swallowing a later tag: in "a < b
        // <b>c" the first is text and <b> still works.
        while (close < text.size() && text[close] != U'>' && text[close] != U'<') {
            if (text[close] >= 0x80 || text[close] == U'\n') ascii = false;
            ++close;
        }
        std::string sprite;
        if (close < text.size() && text[close] == U'>' && ascii && close > i + 1) {
            std::string tag;
            // Narrowing to char loses nothing, since `ascii` has ruled out characters of 0x80 and
            // above.
            for (std::size_t k = i + 1; k < close; ++k) tag.push_back(static_cast<char>(text[k]));
            if (ApplyTag(tag, state, base, sprite)) {
                if (!sprite.empty()) runs.push_back(RichRun{{}, CurrentStyle(state, base), sprite});
                i = close + 1;
                continue;
            }
        }
        // Only the '<' is kept as text; the rest of a refused tag is read again from the next
        // character.
        AppendChar(runs, ch, CurrentStyle(state, base));
        ++i;
    }
    return runs;
}

// "<s>done</s> " gives true, as the last space is not visible; "<s>done</s> x" gives false at the
// x. Empty or blank text gives false.
bool RichText::IsStruckThrough(std::string_view utf8) {
    bool any = false;
    for (const RichRun& run : Parse(utf8, TextStyle())) {
        bool visible = !run.spriteName.empty();
        for (char32_t ch : run.text) {
            if (ch != U' ' && ch != U'\t' && ch != U'\n' && ch != U'\r' && ch != 0xA0) visible = true;
        }
        if (!visible) continue;
        if (!run.style.strike) return false;
        any = true;
    }
    return any;
}

std::string RichText::Escape(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    for (char c : outside) {
        if (c == '<') {
            // Only '<' needs wrapping, as no tag starts without it: "a<b" becomes
            // "a<noparse><</noparse>b", which Parse reads back as "a<b".
            out += "<noparse><</noparse>";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string RichText::StripTags(std::string_view utf8) {
    std::u32string text;
    for (const RichRun& run : Parse(utf8, TextStyle())) text += run.text;
    return Utf8::Encode(text);
}

}  // namespace engine::ui
