#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// The rectangle an interface object occupies, placed relative to its parent's rectangle. Units are
// canvas units with y upwards (0,0 is the bottom-left of the canvas, as anchors read: (0,0) the
// parent's bottom-left corner, (1,1) its top-right). The object's Transform adds a rotation about
// the viewer's axis (eulerDegrees.z) and a scale around the pivot; its position is not used.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor reference point.
    Vec2 anchoredPosition{0, 0};
    // The size minus the anchors' span of the parent (the plain size when both anchors meet).
    Vec2 sizeDelta{100, 100};

    // The RectTransform of the object, or nullptr.
    static RectTransform* Of(const GameObject& object);

    RectTransform* ParentRect() const;
    // The top of this object's interface hierarchy (this one when it has no parent rectangle).
    RectTransform& RootRect();
    // The canvas on the root, or nullptr when the hierarchy has none.
    Canvas* RootCanvas() const;

    // The rectangle in its own space: origin at the pivot, so x = -pivot.x * width.
    Rect GetRect() const;
    Vec2 Size() const;
    // The pivot's place in the parent's space.
    Vec2 LocalPosition() const;

    // Own space -> parent space, and own space -> canvas space (the root's own space).
    glm::mat4 LocalToParent() const;
    glm::mat4 LocalToCanvas() const;
    Vec2 LocalToCanvasPoint(Vec2 local) const;
    Vec2 CanvasToLocalPoint(Vec2 canvasPoint) const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> CanvasCorners() const;
    // The axis-aligned bounds of the corners in canvas space.
    Rect CanvasRect() const;
    // Screen pixels (origin top-left, y down) to own space, through the root canvas; for a
    // hierarchy without a canvas, pixels are canvas units.
    Vec2 ScreenToLocalPoint(Vec2 screenPixel) const;
    // Whether a screen pixel falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 screenPixel) const;

    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors 0..1, no offset.
    void Stretch();
    // Anchors and pivot together at one point of the parent (0..1 each axis).
    void AnchorAt(Vec2 point);
};

}  // namespace engine::ui
