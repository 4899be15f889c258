#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

// The root of an interface hierarchy: where its rectangles live and how they reach the screen. A
// screen-space canvas covers the screen and scales its reference resolution to it; a world-space
// canvas is a flat board in the 3D scene (in-map labels), seen through the main camera. Widgets
// below it draw in hierarchy order, parents first; canvases draw by sortingOrder, lowest first.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    // The landscape layout the interface is designed at.
    Vec2 referenceResolution{1920, 1080};
    // 0 scales by the width, 1 by the height, between blends the two (logarithmically).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // World-space canvases: world units per canvas unit, and the pixels per canvas unit text is
    // rasterised at.
    float worldUnitsPerUnit = 0.01f;
    float worldTextPixelScale = 2.0f;

    // Screen pixels per canvas unit (screen-space), computed from Screen's size.
    float ScaleFactor() const;
    // The canvas size in canvas units: the screen divided by the scale factor for screen-space, the
    // root rectangle's size for world-space.
    Vec2 Size() const;
    // The pixels per canvas unit text should be rasterised at, for crisp glyphs.
    float TextPixelScale() const;

    // Canvas space (the root rectangle's own space) to clip space, for drawing.
    glm::mat4 CanvasToClip() const;
    // Screen pixels (origin top-left) to canvas space; for world-space through the main camera.
    Vec2 ScreenToCanvas(Vec2 screenPixel) const;
    // Canvas space to screen pixels (origin top-left); nullopt behind the camera.
    std::optional<Vec2> CanvasToScreen(Vec2 canvasPoint) const;
    // Whether screen points can be mapped at all (a world-space canvas needs a camera and must not
    // be seen edge-on).
    bool CanMapScreenPoints() const;

    // Root canvases that are active and enabled, in drawing order (sortingOrder, then scene order).
    static std::vector<Canvas*> DrawOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The toolkit answers the camera's "is the pointer over the interface" while a canvas lives.
    Subscription _hitTest;
};

}  // namespace engine::ui
