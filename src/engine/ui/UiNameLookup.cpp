/*
 * Resolves an object name to a screen pixel and a status for scripted input. Find walks the scene
 * objects until one is shown, maps the centre of its rectangle to the screen, then raycasts there
 * to see what a press would hit. Install hands Find to ScriptedInput as the resolver.
 */
#include "engine/ui/UiNameLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

namespace {

bool Inside(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

}  // namespace

ScriptedInput::NamedObject UiNameLookup::Find(std::string_view name) {
    ScriptedInput::NamedObject result;
    RectTransform* shown = nullptr;
    bool known = false;
    SceneManager::ForEachObject([&](GameObject& object) {
        if (object.Name() != name) return true;
        RectTransform* rect = RectTransform::Of(object);
        // Objects of the same name outside a canvas are passed over and do not count as known.
        if (!rect || !rect->RootCanvas()) return true;
        known = true;
        if (!object.ActiveInHierarchy()) return true;
        shown = rect;
        return false;
    });
    if (!shown) {
        result.status =
            known ? ScriptedInput::NamedObject::Status::Hidden : ScriptedInput::NamedObject::Status::Unknown;
        return result;
    }
    const Rect own = shown->GetRect();
    const std::optional<Vec2> pixel =
        shown->RootCanvas()->CanvasToScreen(shown->LocalToCanvasPoint(own.Center()));
    if (!pixel) {
        result.status = ScriptedInput::NamedObject::Status::Hidden;
        return result;
    }
    result.point = {pixel->x, pixel->y};
    result.status = ScriptedInput::NamedObject::Status::Shown;
    // A child label on top of a button does not cover it, and with no graphic hit the status stays
    // Shown; result.point is set either way.
    if (Graphic* top = UiInput::Raycast(*pixel); top && !Inside(&top->gameObject(), shown->gameObject())) {
        result.status = ScriptedInput::NamedObject::Status::Covered;
        result.detail = "'" + top->gameObject().Name() + "'";
    }
    return result;
}

void UiNameLookup::Install() { ScriptedInput::SetNameResolver(&UiNameLookup::Find); }

}  // namespace engine::ui
