/*
 * Passes a click on the button to the menu as a start of its mission, and shows the available,
 * complete and continue states that MenuManager sets each time it takes a button from its pool.
 */
#include "frontend/LevelButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "frontend/MenuManager.h"
#include "model/catalogue/Mission.h"

void LevelButton::Awake() {
    if (engine::ui::Button* own = button.Get()) _clicked = own->onClick.Subscribe([this] { Select(); });
}

void LevelButton::OnDestroy() { _clicked.Reset(); }

void LevelButton::Select() {
    // An assigned mission wins over predefinedMission; with neither, the click is logged and
    // nothing starts.
    const Mission* chosen = _mission ? _mission : predefinedMission;
    if (!chosen) {
        engine::Log::Error("Can't select! Mission reference and predefinedMission are null!");
        return;
    }
    engine::Log::Info("Selected " + chosen->uid);
    if (MenuManager* menu = manager.Get()) menu->StartWithLevel(*chosen, true);
}

void LevelButton::SetAvailableState(bool available) {
    if (engine::ui::Button* own = button.Get()) own->interactable = available;
    if (engine::GameObject* marker = lockMarker.Get()) marker->SetActive(!available);
}

void LevelButton::SetCompleteState(bool complete) {
    if (engine::GameObject* marker = completeMarker.Get()) marker->SetActive(complete);
}

void LevelButton::SetContinueState(bool showContinue) {
    if (engine::GameObject* marker = continueMarker.Get()) marker->SetActive(showContinue);
}
