#include "text/HyphenationHook.h"

#include "engine/ui/text/Hyphenator.h"

namespace {
struct State {
    HyphenationHook::Apply apply;
    std::string current;
};
State& Shared() {
    static State state;
    return state;
}
}  // namespace

void HyphenationHook::MakeCurrent(const std::string& language) {
    State& state = Shared();
    state.current = language;
    if (!language.empty()) (void)engine::ui::Hyphenator::ForLanguage(language);
    if (state.apply) state.apply(state.current);
}

const std::string& HyphenationHook::Current() { return Shared().current; }

void HyphenationHook::SetApplier(Apply apply) {
    State& state = Shared();
    state.apply = std::move(apply);
    if (state.apply) state.apply(state.current);
}

void HyphenationHook::ClearApplier() { Shared().apply = nullptr; }

void HyphenationHook::Reset() {
    Shared().apply = nullptr;
    Shared().current.clear();
}
