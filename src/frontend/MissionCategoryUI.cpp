/*
 * Passes the switching on of a mission-set tab to the menu, which changes to that set; switching
 * off, or a tab without a set, does nothing.
 */
#include "frontend/MissionCategoryUI.h"

#include "engine/ui/Toggle.h"
#include "frontend/MenuManager.h"

void MissionCategoryUI::Awake() {
    if (engine::ui::Toggle* own = toggle.Get()) {
        _changed = own->onValueChanged.Subscribe([this](bool value) { Select(value); });
    }
}

void MissionCategoryUI::OnDestroy() { _changed.Reset(); }

void MissionCategoryUI::Select(bool value) {
    if (!value || !_missionSet) return;
    if (MenuManager* menu = manager.Get()) menu->ChangeToCategory(*_missionSet, false);
}
