/*
 * Start() launches Fill() as a routine, which waits for the build number and then writes the
 * finished version text into the label.
 */
#include "frontend/VersionLabelUI.h"

#include "engine/core/Awaitables.h"
#include "engine/ui/Label.h"
#include "frontend/VersionManager.h"

void VersionLabelUI::Start() {
    // The lambda takes a copy of the reference, so the routine does not depend on this component.
    engine::Ref<engine::ui::Label> target = label;
    StartRoutine([target] { return Fill(target); });
}

engine::Task<> VersionLabelUI::Fill(engine::Ref<engine::ui::Label> label) {
    co_await engine::MainThread();
    const std::string build = co_await VersionManager::GetBuildVersionAsync();
    if (build.empty()) co_return;
    // Resolved only after the wait, because the label may be gone by then.
    if (engine::ui::Label* shown = label.Get()) shown->SetText(VersionManager::Label(build));
}
