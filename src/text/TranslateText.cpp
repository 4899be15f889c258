/*
 * Refreshes the label when it is assigned, when the key changes and, while the component is
 * enabled, on each language change.
 */
#include "text/TranslateText.h"

#include <utility>

#include "text/HyphenationHook.h"
#include "text/LanguagesManager.h"

void TranslateText::SetLabel(engine::ui::Label* label) {
    _text = label;
    Refresh();
}

void TranslateText::SetTranslationKey(std::string key) {
    _translationKey = std::move(key);
    Refresh();
}

void TranslateText::OnEnable() {
    _languageChanged = LanguagesManager::LanguageChanged.Subscribe([this] { Refresh(); });
    // The language may have changed while the component was disabled and not subscribed, so the
    // text catches up here.
    Refresh();
}

void TranslateText::OnDisable() { _languageChanged.Reset(); }

void TranslateText::Refresh() {
    engine::ui::Label* label = _text.Get();
    if (label == nullptr || _translationKey.empty()) return;
    if (!HyphenationHook::Current().empty() && label->Settings().language != HyphenationHook::Current()) {
        label->SetLanguage(HyphenationHook::Current());
    }
    label->SetText(LanguagesManager::Localize(_translationKey));
}
