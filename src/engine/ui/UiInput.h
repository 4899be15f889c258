#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

// Routes the pointer from engine::Input to the interface. What lies under the pointer is the
// top-most graphic that catches rays (by canvas order, then draw order), unless a canvas group
// lets rays through or a mask clips it away. A press goes to the nearest control at or above that
// graphic that takes presses; moving further than the drag threshold turns it into a drag of the
// nearest scroll view or slider (the press is then cancelled, no click); the wheel goes to the
// nearest scroll view. Installs the UiHitTest answer, so the camera leaves such presses alone.
// Main thread only.
class UiInput {
public:
    // Once per frame: the first canvas to update calls it; later calls in the frame do nothing.
    static void Frame();
    // Processes the pointer of the current frame now (tests).
    static void Process();

    // The top-most catching graphic under a screen pixel (origin top-left), or nullptr.
    static Graphic* Raycast(Vec2 screenPixel);
    // Every catching graphic under the point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPixel);
    static bool IsOverUi(Vec2 screenPixel) { return Raycast(screenPixel) != nullptr; }

    // Makes UiHitTest answer with IsOverUi until the handle ends (every canvas does while it lives).
    [[nodiscard]] static Subscription InstallHitTest();

    // Screen pixels the pointer must move while pressed before it counts as a drag.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The object whose control took the current press, and the one being dragged; nullptr if none.
    static GameObject* PressedObject();
    static GameObject* DraggedObject();

    // Tests: forgets presses, drags and the hover.
    static void Reset();
};

}  // namespace engine::ui
