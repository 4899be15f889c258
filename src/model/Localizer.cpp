/*
 * Keeps one replaceable lookup function and the language-change event, both as function-local
 * statics built on first use, so the start-up order of source files does not matter.
 */
#include "model/Localizer.h"

#include "engine/core/ServiceSlot.h"

namespace {
engine::ServiceSlot<Localizer::Hook>& Slot() {
    static engine::ServiceSlot<Localizer::Hook> slot;
    return slot;
}
}  // namespace

engine::Subscription Localizer::InstallHook(Hook hook) { return Slot().Install(std::move(hook)); }

std::string Localizer::Localize(const std::string& key) {
    if (key.empty()) return {};
    const Hook hook = Slot().Get();
    return hook ? hook(key) : key;
}

engine::Event<>& Localizer::LanguageChanged() {
    static engine::Event<> changed;
    return changed;
}
