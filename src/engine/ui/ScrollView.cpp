/*
 * Moves the content by changing its anchoredPosition and keeps it within the viewport. Dragging,
 * the wheel, inertia and the normalised setters each write a position, run Clamp to pull it back
 * to the edges, then call Notify, which raises onValueChanged if the normalised position differs.
 * Bounds are compared in the viewport's own space. LateUpdate measures the drag speed from
 * _lastContent, turns it into inertia after release, and clamps again in case the content was
 * resized.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollView::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return RectTransform::Of(gameObject());
}

Rect ScrollView::ViewBounds() const {
    const RectTransform* view = View();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
    const RectTransform* view = View();
    const RectTransform* moved = content.Get();
    if (!view || !moved) return {};
    // Going corner by corner through canvas space takes in rotation and scale; the result is the
    // upright box around the four points.
    const auto corners = moved->CanvasCorners();
    Vec2 lo = view->CanvasToLocalPoint(corners[0]);
    Vec2 hi = lo;
    for (const Vec2& corner : corners) {
        const Vec2 p = view->CanvasToLocalPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize, float whenFits) {
        // Content 1000 high in a view of 400 hides 600. With its bottom 600 below the view's
        // bottom the value is 1 (the top), with 300 below it is 0.5.
        const float hidden = contentSize - viewSize;
        if (hidden <= 0.0f) return whenFits;
        return std::clamp((viewMin - contentMin) / hidden, 0.0f, 1.0f);
    };
    // Content that fits reads as resting at its start: the left end, the top.
    return {axis(c.x, c.w, v.x, v.w, 0.0f), axis(c.y, c.h, v.y, v.h, 1.0f)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    const float hiddenX = c.w - v.w;
    const float hiddenY = c.h - v.h;
    // Solves NormalizedPosition for the content's lower edge and adds the difference. An axis
    // whose content fits has nothing to scroll and is left to Clamp.
    if (hiddenX > 0.0f) {
        const float t = std::clamp(position.x, 0.0f, 1.0f);
        moved->anchoredPosition.x += (v.x - t * hiddenX) - c.x;
    }
    if (hiddenY > 0.0f) {
        const float t = std::clamp(position.y, 0.0f, 1.0f);
        moved->anchoredPosition.y += (v.y - t * hiddenY) - c.y;
    }
    _velocity = {0, 0};
    Clamp();
    // Keeps LateUpdate from reading this jump as drag speed.
    _lastContent = moved->anchoredPosition;
    Notify();
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

bool ScrollView::Clamp() {
    RectTransform* moved = content.Get();
    if (!moved) return false;
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    Vec2 offset{0, 0};
    if (c.w <= v.w) {
        offset.x = v.x - c.x;  // short content rests at the left
    } else if (c.x > v.x) {
        offset.x = v.x - c.x;
    } else if (c.Right() < v.Right()) {
        offset.x = v.Right() - c.Right();
    }
    const float cTop = c.y + c.h, vTop = v.y + v.h;
    if (c.h <= v.h) {
        offset.y = vTop - cTop;  // short content rests at the top
    } else if (cTop < vTop) {
        offset.y = vTop - cTop;
    } else if (c.y > v.y) {
        offset.y = v.y - c.y;
    }
    // Clamp does not correct an axis that is switched off, even if the content lies outside the
    // view there.
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    if (std::abs(offset.x) < 1e-4f && std::abs(offset.y) < 1e-4f) return false;
    moved->anchoredPosition = moved->anchoredPosition + offset;
    // Only the axis that met an edge stops; the other goes on coasting.
    if (offset.x != 0) _velocity.x = 0;
    if (offset.y != 0) _velocity.y = 0;
    return true;
}

// Leaves the velocity alone unless Clamp meets an edge, because LateUpdate coasts through this
// method.
void ScrollView::ScrollBy(Vec2 delta) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    moved->anchoredPosition = moved->anchoredPosition + delta;
    Clamp();
    Notify();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    RectTransform* moved = content.Get();
    RectTransform* view = View();
    if (!moved || !view) return;
    _dragging = true;
    // Pressing and dragging stops any coasting, and the speed is measured anew.
    _velocity = {0, 0};
    _dragStartContent = moved->anchoredPosition;
    // From where the finger went down, so the content stays under it after the drag threshold.
    _dragStartPointer = view->ScreenToLocalPoint(event.pressPosition);
    _lastContent = moved->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    RectTransform* moved = content.Get();
    RectTransform* view = View();
    if (!_dragging || !moved || !view) return;
    // The pointer is measured in the viewport's space, which stays put while the content moves.
    // Adding the whole distance to the starting position, not step by step, means that a drag past
    // an edge and back leaves no drift.
    Vec2 delta = view->ScreenToLocalPoint(event.position) - _dragStartPointer;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    moved->anchoredPosition = _dragStartContent + delta;
    Clamp();
    Notify();
}

// The velocity stays as it is, for LateUpdate to coast on.
void ScrollView::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollView::OnScroll(const PointerEvent& event) {
    // The wheel turned away from the player shows what lies above: the content moves down.
    Vec2 delta{0, 0};
    // A horizontal-only view is moved by the ordinary wheel; with both axes on, wheel.y moves it
    // vertically and wheel.x sideways. One step at sensitivity 60 moves the content 60 units.
    if (vertical) {
        delta.y = -event.wheel.y * scrollSensitivity;
    } else if (horizontal) {
        delta.x = event.wheel.y * scrollSensitivity;
    }
    if (horizontal && vertical) delta.x = event.wheel.x * scrollSensitivity;
    _velocity = {0, 0};
    ScrollBy(delta);
    if (RectTransform* moved = content.Get()) _lastContent = moved->anchoredPosition;
}

void ScrollView::Start() {
    RectTransform* view = View();
    if (view && !view->gameObject().GetComponent<RectMask>()) view->gameObject().AddComponent<RectMask>();
    if (RectTransform* moved = content.Get()) _lastContent = moved->anchoredPosition;
}

void ScrollView::LateUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const float dt = Time::UnscaledDeltaTime();
    // A zero time step would divide by zero below, so the velocity is kept as it is.
    if (dt > 0.0f) {
        if (_dragging) {
            const Vec2 step = (moved->anchoredPosition - _lastContent) * (1.0f / dt);
            // Blends towards the latest speed so that one uneven frame does not set the throw: at
            // 60 frames per second the new sample weighs about 0.17, and from 0.1 s upwards it
            // replaces the old value.
            _velocity = Vec2::Lerp(_velocity, step, std::min(1.0f, dt * 10.0f));
        } else if (inertia && (_velocity.x != 0 || _velocity.y != 0)) {
            // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of
            // 1000 falls to about 367 after half a second, however many frames that took.
            _velocity = _velocity * std::pow(decelerationRate, dt);
            // Exponential decay would not reach zero by itself, so speeds below one unit per
            // second are cut off.
            if (std::abs(_velocity.x) < 1.0f) _velocity.x = 0;
            if (std::abs(_velocity.y) < 1.0f) _velocity.y = 0;
            ScrollBy(_velocity * dt);
        } else {
            _velocity = {0, 0};
        }
    }
    // Content that changed size (a list that grew or shrank) still keeps inside the edges.
    if (!_dragging) Clamp();
    _lastContent = moved->anchoredPosition;
    Notify();
}

void ScrollView::Notify() {
    const Vec2 now = NormalizedPosition();
    if (now == _lastNotified) return;
    // Stored before raising, so a handler that sets the same position again does not raise the
    // event once more. The initial -1 lies outside 0..1, so the first call gets through.
    _lastNotified = now;
    onValueChanged.Raise(now);
}

}  // namespace engine::ui
