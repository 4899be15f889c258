#pragma once

#include <string>

namespace engine::ui {
class Label;
}

// Text the front end sets from code: the label also takes the current language's line breaking and
// glyph forms (a Japanese text breaks between characters, a German one hyphenates).
class FrontendText {
public:
    static void Set(engine::ui::Label& label, std::string text);
    // The label takes the current language without a new text.
    static void FollowLanguage(engine::ui::Label& label);
    // Outside text of any length (a player's alias) on one line of the label's box: the size steps down
    // from `size` until it fits, to `smallest`; what is still too long wraps.
    static void SetFitted(engine::ui::Label& label, std::string text, float size, float smallest);
};
