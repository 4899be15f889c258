/*
 * Converts between UTF-8 bytes and code points without failing: whatever is not valid becomes a
 * replacement character. Decoding judges the lead byte, gathers its continuation bytes and checks
 * the finished value before accepting it. Encoding passes each code point through the same append
 * step that callers can use on its own.
 */
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

}  // namespace

std::u32string Utf8::Decode(std::string_view utf8) {
    std::u32string out;
    // Each pass emits one code point and uses at least one byte, so the byte count is an upper
    // bound.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t ch = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, ch = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, ch = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, ch = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text fails here before anything past the end is read.
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
            } else {
                ch = (ch << 6) | (next & 0x3F);
            }
        }
        // E2 82 AC builds up 0x2, 0x82, 0x20AC and passes the minimum of 0x800; C0 80 gives 0,
        // below 0x80, and is refused as overlong.
        if (!ok || ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            // Only the lead byte is skipped, so a good character right after a broken one
            // survives: E2 41 gives the replacement, then A.
            ++i;
            continue;
        }
        out.push_back(ch);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t ch) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = REPLACEMENT;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // U+00E9 splits into 3 and 0x29, giving C3 A9.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t ch : text) Append(out, ch);
    return out;
}

}  // namespace engine::ui
