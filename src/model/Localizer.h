#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

// The text lookup the model uses for names; the language service installs the real one. Until then a
// key stands for itself.
class Localizer {
public:
    using Hook = std::function<std::string(const std::string& key)>;

    // The hook answers until the handle ends.
    [[nodiscard]] static engine::Subscription InstallHook(Hook hook);
    // The empty text for an empty key; the key itself without a hook.
    static std::string Localize(const std::string& key);

    // Raised by the language service after the current language changed, so that cached words are
    // looked up again.
    static engine::Event<>& LanguageChanged();
};
