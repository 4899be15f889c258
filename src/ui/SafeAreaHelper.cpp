/*
 * Reads the screen's safe area and shifts elements by its left or bottom edge.
 */
#include "ui/SafeAreaHelper.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

float SafeAreaHelper::GetLeftSafeAreaOffset() {
    if (!engine::ui::Screen::IsLandscape()) return 0;
    return std::max(0.0f, engine::ui::Screen::SafeArea().x);
}

void SafeAreaHelper::ApplyLeftSafeOffset(engine::ui::RectTransform& element, float multiplier) {
    const float offset = GetLeftSafeAreaOffset();
    // An offset of 40 with multiplier 0.5 moves the element by 20. The shift is added to the
    // position, so a second call moves it again.
    if (offset > 0) element.anchoredPosition.x += offset * multiplier;
}

float SafeAreaHelper::GetBottomSafeAreaOffset() { return std::max(0.0f, engine::ui::Screen::SafeArea().y); }

void SafeAreaHelper::ApplyBottomSafeOffset(engine::ui::RectTransform& element, float multiplier) {
    const float edge = engine::ui::Screen::SafeArea().y;
    if (edge > 0) element.anchoredPosition.y += edge * multiplier;
}
