/*
 * Turns the polled pointer into enter, exit, down, up, click, drag and scroll calls on interface
 * components. Frame runs Process once per frame; Process raycasts the pointer, climbs from the hit
 * object to a fitting handler, and then handles hover, press start, drag, press end and wheel in
 * that order. What must last between frames sits in one static State. RaycastAll walks canvases
 * and graphics in reverse draw order, so the first hit is the top-most.
 */
#include "engine/ui/UiInput.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/UiHitTest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNameLookup.h"

namespace engine::ui {

namespace {

// A handler and the component it lives in, which may be destroyed while the press lasts.
struct HandlerRef {
    Ref<Component> owner;
    PointerHandler* handler = nullptr;

    // The raw handler pointer is given out only while the owner reference still resolves, so a
    // destroyed component reads as no handler.
    PointerHandler* Get() const { return owner ? handler : nullptr; }
    bool operator==(const HandlerRef& other) const { return Get() == other.Get(); }
};

struct State {
    std::int64_t lastFrame = -1;
    float dragThreshold = 10.0f;
    HandlerRef hovered;
    HandlerRef pressed;
    // Chosen when the press begins, so the drag goes to what lay under the pointer then, not at
    // the threshold.
    HandlerRef dragCandidate;
    HandlerRef dragged;
    bool pressing = false;
    bool clickCancelled = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
};

State& Current() {
    static State state;
    return state;
}

// Visits the graphics of a hierarchy in draw order (parents first), skipping what is inactive or
// clipped away from the point.
void Collect(GameObject& object, Vec2 point, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) out.push_back(graphic);
    }
    // The mask cuts off only the children; the object's own graphics are already in the list.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const RectTransform* rect = RectTransform::Of(object);
        if (rect && !rect->ContainsScreenPoint(point)) return;
    }
    for (GameObject* child : object.Children()) Collect(*child, point, out);
}

bool Catches(const Graphic& graphic, Vec2 point) {
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return false;
    if (!CanvasGroup::GroupsAllowRaycasts(graphic.gameObject())) return false;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return false;
    const Canvas* canvas = rect->RootCanvas();
    // A canvas that cannot map screen points catches nothing, and the conversion below is not
    // tried.
    if (canvas && !canvas->CanMapScreenPoints()) return false;
    return graphic.HitsLocalPoint(rect->ScreenToLocalPoint(point));
}

// The nearest handler at or above the object that accepts `takes`.
HandlerRef FindHandler(GameObject* object, const std::function<bool(const PointerHandler&)>& takes) {
    for (GameObject* at = object; at; at = at->Parent()) {
        for (PointerHandler* handler : at->GetComponents<PointerHandler>()) {
            // The owner is needed to track the handler's lifetime, so a handler that is not also a
            // Component is passed over.
            auto* component = dynamic_cast<Component*>(handler);
            if (component && takes(*handler)) return HandlerRef{Ref<Component>(component), handler};
        }
    }
    return {};
}

GameObject* ObjectOf(const HandlerRef& ref) {
    Component* component = ref.owner.Get();
    return component ? &component->gameObject() : nullptr;
}

PointerEvent MakeEvent(const State& state, Vec2 position) {
    PointerEvent event;
    event.pointerId = Input::kMouseTouchId;
    event.position = position;
    // lastPosition still holds the previous call's position here, because Process updates it last;
    // when a press begins it is set to the present one, giving a zero delta.
    event.delta = position - state.lastPosition;
    event.pressPosition = state.pressPosition;
    event.dragging = state.dragged.Get() != nullptr;
    return event;
}

}  // namespace

std::vector<Graphic*> UiInput::RaycastAll(Vec2 screenPixel) {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = Canvas::DrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Graphic*> drawn;
        Collect((*canvas)->gameObject(), screenPixel, drawn);
        for (auto graphic = drawn.rbegin(); graphic != drawn.rend(); ++graphic) {
            if (Catches(**graphic, screenPixel)) hits.push_back(*graphic);
        }
    }
    return hits;
}

Graphic* UiInput::Raycast(Vec2 screenPixel) {
    const std::vector<Graphic*> hits = RaycastAll(screenPixel);
    return hits.empty() ? nullptr : hits.front();
}

Subscription UiInput::InstallHitTest() {
    // The name resolver is installed alongside; the returned handle belongs to the hit test only.
    UiNameLookup::Install();
    return UiHitTest::Install([](glm::vec2 point) { return IsOverUi(Vec2{point.x, point.y}); });
}

float UiInput::DragThreshold() { return Current().dragThreshold; }

void UiInput::SetDragThreshold(float pixels) { Current().dragThreshold = std::max(0.0f, pixels); }

GameObject* UiInput::PressedObject() { return ObjectOf(Current().pressed); }

GameObject* UiInput::DraggedObject() { return ObjectOf(Current().dragged); }

// Also puts the drag threshold back to 10 and lets Frame run again within the same frame.
void UiInput::Reset() { Current() = State(); }

void UiInput::Frame() {
    State& state = Current();
    if (state.lastFrame == Time::FrameCount()) return;
    // Stored before Process, so a handler that calls Frame again returns at once.
    state.lastFrame = Time::FrameCount();
    Process();
}

void UiInput::Process() {
    State& state = Current();
    const glm::vec2 raw = Input::PointerPosition();
    const Vec2 position{raw.x, raw.y};
    Graphic* hit = Raycast(position);
    GameObject* under = hit ? &hit->gameObject() : nullptr;
    const auto takesPress = [](const PointerHandler& h) { return h.TakesPress(); };
    const auto takesDrag = [](const PointerHandler& h) { return h.TakesDrag(); };
    const auto takesScroll = [](const PointerHandler& h) { return h.TakesScroll(); };

    // Hover.
    const HandlerRef hovered = FindHandler(under, takesPress);
    // Compares handlers, not graphics: moving between two graphics of one button sends no exit and
    // enter.
    if (!(hovered == state.hovered)) {
        if (PointerHandler* old = state.hovered.Get()) old->OnPointerExit(MakeEvent(state, position));
        state.hovered = hovered;
        if (PointerHandler* now = hovered.Get()) now->OnPointerEnter(MakeEvent(state, position));
    }

    // A press begins.
    if (Input::GetButtonDown(Input::kPrimaryButton) && !state.pressing) {
        state.pressing = true;
        state.clickCancelled = false;
        state.pressPosition = position;
        state.lastPosition = position;
        state.pressed = FindHandler(under, takesPress);
        state.dragCandidate = FindHandler(under, takesDrag);
        state.dragged = {};
        if (PointerHandler* pressed = state.pressed.Get()) pressed->OnPointerDown(MakeEvent(state, position));
    }

    // The press moves: past the threshold it becomes a drag.
    if (state.pressing) {
        const Vec2 moved = position - state.pressPosition;
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag. With 0 it
        // starts in the press frame itself, without an OnDrag because the pointer has not moved.
        if (!state.dragged.Get() && state.dragCandidate.Get() &&
            std::hypot(moved.x, moved.y) >= state.dragThreshold) {
            state.dragged = state.dragCandidate;
            // A control that takes both the press and the drag, such as a slider, keeps its press
            // and gets OnPointerUp at the end.
            if (!(state.dragged == state.pressed)) {
                // A drag that belongs to a scroll view cancels the button it started on.
                if (PointerHandler* pressed = state.pressed.Get())
                    pressed->OnPointerUp(MakeEvent(state, position));
                state.pressed = {};
                state.clickCancelled = true;
            }
            state.dragged.Get()->OnBeginDrag(MakeEvent(state, position));
        }
        if (PointerHandler* dragged = state.dragged.Get(); dragged && !(position == state.lastPosition)) {
            dragged->OnDrag(MakeEvent(state, position));
        }
    }

    // The press ends.
    if (state.pressing &&
        (Input::GetButtonUp(Input::kPrimaryButton) || !Input::GetButton(Input::kPrimaryButton))) {
        // The press also ends when the button is merely found not held, so a missed release cannot
        // leave it going. The event is made before the state is cleared, so pressPosition and
        // dragging still describe this press.
        const PointerEvent event = MakeEvent(state, position);
        if (PointerHandler* pressed = state.pressed.Get()) {
            pressed->OnPointerUp(event);
            // A click needs the release over the same handler that took the press, with no drag
            // running; `under` is from the start of this call.
            const HandlerRef released = FindHandler(under, takesPress);
            const bool dragging = state.dragged.Get() != nullptr;
            if (!state.clickCancelled && !dragging && released == state.pressed)
                pressed->OnPointerClick(event);
        }
        if (PointerHandler* dragged = state.dragged.Get()) dragged->OnEndDrag(event);
        state.pressing = false;
        state.pressed = {};
        state.dragged = {};
        state.dragCandidate = {};
    }

    // The wheel.
    const glm::vec2 wheel = Input::WheelDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        // The wheel goes by what is under the pointer now, even during a drag of something else.
        const HandlerRef scrolled = FindHandler(under, takesScroll);
        if (PointerHandler* target = scrolled.Get()) {
            PointerEvent event = MakeEvent(state, position);
            event.wheel = {wheel.x, wheel.y};
            target->OnScroll(event);
        }
    }
    state.lastPosition = position;
}

}  // namespace engine::ui
