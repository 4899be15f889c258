/*
 * Keeps one process-wide set name and one applier, and calls the applier when either is set and
 * again when the current set's patterns have loaded.
 */
#include "text/HyphenationHook.h"

#include "engine/core/Subscription.h"
#include "engine/ui/text/Hyphenator.h"

namespace {
struct State {
    HyphenationHook::Apply apply;
    std::string current;
    engine::Subscription loaded;  // the patterns of a language came in
    bool subscribed = false;
};
State& Shared() {
    static State state;
    return state;
}
}  // namespace

void HyphenationHook::MakeCurrent(const std::string& language) {
    State& state = Shared();
    state.current = language;
    if (!state.subscribed) {
        // Reset leaves this flag and the subscription in place, so a later MakeCurrent does not
        // subscribe twice.
        state.subscribed = true;
        state.loaded = engine::ui::Hyphenator::PatternsLoaded().Subscribe([](const std::string& loaded) {
            State& now = Shared();
            // The language may have changed while patterns were loading; a late arrival for an
            // earlier set is ignored.
            if (loaded == now.current && now.apply) now.apply(now.current);
        });
    }
    if (!language.empty()) engine::ui::Hyphenator::LoadInBackground(language);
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
