#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that does something when tapped: its onClick listeners run in the order they were
// added, and each can be removed again by its token.
class Button : public Selectable {
public:
    Event<> onClick;

    // What a tap does: the listeners run when the button is active and interactable. Code may
    // call it too; onClick.Raise() runs the listeners unconditionally.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace engine::ui
