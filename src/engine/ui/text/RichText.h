#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/RichRun.h"
#include "engine/ui/text/TextStyle.h"

namespace engine::ui {

// The rich-text markup of labels. Tags (names ignore case):
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>   an unclosed colour runs to the end
//   <size=N> <size=N%> <size=+N> <size=-N> ... </size>
//   <s> ... </s> strike-through, <b>, <i>, <smallcaps> and their closing tags
//   <sprite name=NAME> or <sprite name="NAME">                one inline icon
//   <noparse> ... </noparse>                                  everything inside is literal text
// Anything else between angle brackets, or a known tag with a bad value, stays as literal text.
class RichText {
public:
    // The largest size a <size> tag may ask for; larger values, also sums and percentages, are cut
    // to it, and infinite or not-a-number sizes leave the tag literal.
    static constexpr float MAX_SIZE = 512.0f;

    // Runs in reading order; neighbouring characters of the same style share a run.
    static std::vector<RichRun> Parse(std::string_view utf8, const TextStyle& base);
    // The finished mark read back: true when every visible character (and sprite) is struck
    // through and there is at least one; whitespace outside the <s> does not count.
    static bool IsStruckThrough(std::string_view utf8);
    // Outside text (player aliases, names from services) made safe: it can never form a tag.
    static std::string Escape(std::string_view outside);
    // The visible characters only, as UTF-8; sprites are dropped.
    static std::string StripTags(std::string_view utf8);
};

}  // namespace engine::ui
