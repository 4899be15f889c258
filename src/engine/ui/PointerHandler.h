#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// What a component does with the pointer when UiInput routes it there. A press, a drag and a wheel
// turn each go to the nearest object, from the one under the pointer upwards, whose handler says it
// takes that kind; a handler that refuses (a button that is not interactable) lets it pass on.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    // Sent to the pressed handler when the press ends, wherever the pointer is.
    virtual void OnPointerUp(const PointerEvent&) {}
    // The press ended over the handler's object without becoming a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace engine::ui
