#pragma once

#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

// Keeps one label's text equal to the translation of one key, in whatever language is current; the
// label also takes the language's line breaking and hyphenation.
class TranslateText : public engine::Component {
public:
    void SetLabel(engine::ui::Label* label);
    const std::string& translationKey() const { return _translationKey; }
    // Refreshes the label at once.
    void SetTranslationKey(std::string key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    engine::Ref<engine::ui::Label> _text;
    std::string _translationKey;
    engine::Subscription _languageChanged;
};
