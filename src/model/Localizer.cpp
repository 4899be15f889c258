#include "model/Localizer.h"

namespace {
Localizer::Hook& CurrentHook() {
    static Localizer::Hook hook;
    return hook;
}
}  // namespace

void Localizer::SetHook(Hook hook) { CurrentHook() = std::move(hook); }

void Localizer::ClearHook() { CurrentHook() = nullptr; }

std::string Localizer::Localize(const std::string& key) {
    if (key.empty()) return {};
    const Hook& hook = CurrentHook();
    return hook ? hook(key) : key;
}

engine::Event<>& Localizer::LanguageChanged() {
    static engine::Event<> changed;
    return changed;
}
