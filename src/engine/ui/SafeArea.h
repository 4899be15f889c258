#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

// Fits its object's rectangle to the part of the screen that notches and rounded corners leave
// free (Screen::SafeArea), by anchors, whenever the screen or its safe area changes. Put it on a
// full-screen child of a screen-space canvas and the panels inside it.
class SafeArea : public Component {
public:
    // Applies the current safe area at once.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    Rect _applied{-1, -1, -1, -1};
    int _screenWidth = 0, _screenHeight = 0;
};

}  // namespace engine::ui
