/*
 * Computes where a rectangle lies from its anchors, pivot, offset and size relative to its parent,
 * and converts points between local, canvas and screen space. Nothing is cached: Size, GetRect and
 * LocalToCanvas walk up the parents on every call, so a change to an ancestor shows at once, at a
 * cost that grows with depth. Local space has its origin at the pivot with y upwards, and the
 * topmost rectangle's own space is canvas space. Screen points go through the root canvas first
 * and then through the inverse of the local matrix.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

// Looks at the direct parent only. A parent object without a RectTransform ends the chain, and the
// rectangle below it counts as a root.
RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = gameObject().Parent();
    return parent ? Of(*parent) : nullptr;
}

RectTransform& RectTransform::RootRect() {
    RectTransform* root = this;
    while (RectTransform* up = root->ParentRect()) root = up;
    return *root;
}

// Only a Canvas on the topmost rectangle's object is found; one further down the chain is passed
// over.
Canvas* RectTransform::RootCanvas() const {
    const RectTransform* root = this;
    while (RectTransform* up = root->ParentRect()) root = up;
    return root->gameObject().GetComponent<Canvas>();
}

Vec2 RectTransform::Size() const {
    if (!ParentRect()) {
        // A screen-space canvas is exactly as large as the scaled screen.
        if (const Canvas* canvas = gameObject().GetComponent<Canvas>();
            canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpace) {
            return canvas->Size();
        }
        return sizeDelta;
    }
    const Vec2 parent = ParentRect()->Size();
    // The anchors claim a share of the parent and sizeDelta adds to it: in a parent 800 wide,
    // anchors 0.25 to 0.75 with a sizeDelta of -20 give 380. With equal anchors sizeDelta is the
    // size itself.
    return {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    Vec2 p = pivot;
    if (!ParentRect()) {
        if (const Canvas* canvas = gameObject().GetComponent<Canvas>();
            canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpace) {
            p = {0, 0};  // the canvas origin is the screen's bottom-left corner
        }
    }
    // The pivot is the local origin, so a 200x100 rectangle with a centred pivot starts at (-100,
    // -50).
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    const Rect pr = parent->GetRect();
    // The reference point lies between the anchors in proportion to the pivot: anchors 0.25 and
    // 0.75 with pivot 0.5 meet at 0.5 of the parent. Starting from pr.x and pr.y expresses it in
    // the parent's pivot-based space.
    const Vec2 reference{pr.x + pr.w * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                         pr.y + pr.h * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    return reference + anchoredPosition;
}

glm::mat4 RectTransform::LocalToParent() const {
    const Transform& t = gameObject().transform();
    const Vec2 position = LocalPosition();
    // The matrices are multiplied so that a point is scaled first, then turned, then moved. Scale
    // and rotation therefore act around the pivot, and the offset from the parent is not affected
    // by them.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, 0.0f));
    if (t.eulerDegrees.z != 0.0f) {
        m = glm::rotate(m, glm::radians(t.eulerDegrees.z), glm::vec3(0, 0, 1));
    }
    return glm::scale(m, glm::vec3(t.scale.x, t.scale.y, 1.0f));
}

glm::mat4 RectTransform::LocalToCanvas() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::mat4(1.0f);  // the root's own space is canvas space
    // The parent's matrix stands on the left, so a point passes through its own transform first
    // and then each ancestor's up to the root.
    return parent->LocalToCanvas() * LocalToParent();
}

Vec2 RectTransform::LocalToCanvasPoint(Vec2 local) const {
    const glm::vec4 p = LocalToCanvas() * glm::vec4(local.x, local.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

Vec2 RectTransform::CanvasToLocalPoint(Vec2 canvasPoint) const {
    const glm::mat4 m = LocalToCanvas();
    // A zero scale cannot be undone; such an object has no area to land in.
    if (glm::determinant(m) == 0.0f) return {0, 0};
    const glm::vec4 p = glm::inverse(m) * glm::vec4(canvasPoint.x, canvasPoint.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const Rect r = GetRect();
    const glm::mat4 m = LocalToCanvas();
    auto at = [&](float x, float y) {
        const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
        return Vec2{p.x, p.y};
    };
    return {at(r.x, r.y), at(r.x, r.Bottom()), at(r.Right(), r.Bottom()), at(r.Right(), r.y)};
}

// The upright box around the four transformed corners. For a turned rectangle it is larger than
// the rectangle itself: a square of side 100 turned by 45 degrees gives about 141 on each side.
Rect RectTransform::CanvasRect() const {
    const auto corners = CanvasCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPixel) const {
    const Canvas* canvas = RootCanvas();
    // Without a root canvas the pixel is taken as a canvas point unchanged.
    const Vec2 canvasPoint = canvas ? canvas->ScreenToCanvas(screenPixel) : screenPixel;
    return CanvasToLocalPoint(canvasPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPixel) const {
    const Canvas* canvas = RootCanvas();
    // Checked before the conversion, so a canvas that cannot map screen points reports no hit.
    if (canvas && !canvas->CanMapScreenPoints()) return false;
    return GetRect().Contains(ScreenToLocalPoint(screenPixel));
}

// The reverse of Size: the parent's share is subtracted, so a size of 380 between anchors 0.25 and
// 0.75 of an 800 wide parent stores -20. A root has no parent share and stores the size directly.
// Anchors and anchoredPosition stay, so how the rectangle grows depends on the pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const int i = static_cast<int>(axis);
    const float parentSize = parent ? (i == 0 ? parent->Size().x : parent->Size().y) : 0.0f;
    if (i == 0) {
        sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
    }
}

// Both anchors of the axis move to the chosen edge, so sizeDelta becomes the plain size; the other
// axis is untouched.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // The offset leads to the pivot, not to the edge. From the right with inset 10, size 100
        // and pivot 0.5 it is -60, which puts the right edge at -60 + 50 = -10.
        anchoredPosition.x = fromEnd ? -inset - size * (1.0f - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        anchoredPosition.y = fromEnd ? -inset - size * (1.0f - pivot.y) : inset + size * pivot.y;
    }
}

// Zero sizeDelta between full anchors makes the size equal to the parent's; the zero offset then
// fits it edge to edge whatever the pivot is.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// The pivot moves too, so with a zero anchoredPosition the same point of both rectangles meets:
// (1, 1) puts the top-right corner in the parent's top-right corner. Size and offset are kept as
// stored, but sizeDelta now means the whole size.
void RectTransform::AnchorAt(Vec2 point) { anchorMin = anchorMax = pivot = point; }

}  // namespace engine::ui
