/*
 * Sets label texts in the current language and shrinks long ones to fit their box.
 */
#include "frontend/FrontendText.h"

#include <utility>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "text/HyphenationHook.h"

void FrontendText::Set(engine::ui::Label& label, std::string text) {
    FollowLanguage(label);
    label.SetText(std::move(text));
}

void FrontendText::FollowLanguage(engine::ui::Label& label) {
    const std::string& language = HyphenationHook::Current();
    // With no current language the label keeps its own, and an unchanged one is not set again.
    if (!language.empty() && label.Settings().language != language) label.SetLanguage(language);
}

void FrontendText::SetFitted(engine::ui::Label& label, std::string text, float size, float smallest) {
    Set(label, std::move(text));
    const engine::ui::RectTransform* rect = label.rectTransform();
    const float width = rect ? rect->Size().x : 0.0f;
    // Wrapping is off while measuring, so the preferred width is that of one line. From 24 down to
    // 16 the sizes tried are 24, 22, 20, 18 and 16.
    label.SetWrap(false);
    label.SetFontSize(size);
    while (width > 0 && label.GetPreferredSize(0).x > width && size - 2 >= smallest) {
        size -= 2;
        label.SetFontSize(size);
    }
    if (width > 0 && label.GetPreferredSize(0).x > width) label.SetWrap(true);
}
