/*
 * Copies the toggle's state into opacity; deactivating the object instead would stop its own
 * updates.
 */
#include "frontend/screens/ToggleMarkUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

void ToggleMarkUI::LateUpdate() {
    const bool on = toggle && toggle->IsOn();
    for (engine::ui::Graphic* graphic : gameObject().GetComponents<engine::ui::Graphic>())
        graphic->SetAlpha(on ? 1 : 0);
}
