/*
 * Turns the safe area from pixels into anchors, and Update repeats this only when the area or the
 * screen size differs from the values Apply last recorded.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

void SafeArea::Apply() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Rect area = Screen::SafeArea();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // An area from x = 96, 1728 wide, on a 1920 screen gives anchors 0.05 and 0.95. Screen keeps
    // both sizes at 1 or more, so the division holds.
    rect->anchorMin = {area.x / w, area.y / h};
    rect->anchorMax = {(area.x + area.w) / w, (area.y + area.h) / h};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    _applied = area;
    _screenWidth = Screen::Width();
    _screenHeight = Screen::Height();
}

void SafeArea::Update() {
    if (!(Screen::SafeArea() == _applied) || Screen::Width() != _screenWidth ||
        Screen::Height() != _screenHeight) {
        Apply();
    }
}

}  // namespace engine::ui
