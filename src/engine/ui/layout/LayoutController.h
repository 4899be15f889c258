#pragma once

namespace engine::ui {

// A component that sets rectangles during a layout pass, one axis at a time (0 across, then 1 up).
// Self controllers (size fitters) set their own object's size and run before the controllers that
// place children.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    virtual bool ControlsSelf() const { return false; }
};

}  // namespace engine::ui
