/*
 * Keeps two lists of start-up hooks and runs each in the order added, logging a hook that fails so
 * that the ones after it still run.
 */
#include "engine/scene/StartupHooks.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Hooks {
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
};
Hooks& All() {
    // Created on first use, so hooks can be added from static initialisers in other source files,
    // whatever order those run in.
    static Hooks hooks;
    return hooks;
}

void RunAll(const std::vector<std::function<void()>>& hooks) {
    // A copy: a hook may add hooks (they run at the next start).
    const std::vector<std::function<void()>> snapshot = hooks;
    for (const auto& hook : snapshot) {
        // The try sits inside the loop: one failing hook costs its own work, not that of the rest.
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Exception(std::string("[Scene] Start-up hook failed: ") + error.what());
        }
    }
}
}  // namespace

void StartupHooks::BeforeFirstScene(std::function<void()> hook) { All().before.push_back(std::move(hook)); }

void StartupHooks::AfterFirstScene(std::function<void()> hook) { All().after.push_back(std::move(hook)); }

void StartupHooks::Clear() {
    All().before.clear();
    All().after.clear();
}

void StartupHooks::RunBeforeFirstScene() { RunAll(All().before); }

void StartupHooks::RunAfterFirstScene() { RunAll(All().after); }

}  // namespace engine
