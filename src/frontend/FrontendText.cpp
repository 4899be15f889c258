#include "frontend/FrontendText.h"

#include <utility>

#include "engine/ui/Label.h"
#include "text/HyphenationHook.h"

void FrontendText::Set(engine::ui::Label& label, std::string text) {
    FollowLanguage(label);
    label.SetText(std::move(text));
}

void FrontendText::FollowLanguage(engine::ui::Label& label) {
    const std::string& language = HyphenationHook::Current();
    if (!language.empty() && label.Settings().language != language) label.SetLanguage(language);
}
