/*
 * Maps between screen pixels, canvas units and clip space, and keeps the list of enabled canvases
 * that drawing walks. Screen-space canvases derive everything from ScaleFactor; world-space ones
 * go through the object's world matrix and the main camera. Canvas space has y pointing up while
 * screen pixels count down from the top, so the screen-space conversions flip y.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

namespace {

// The enabled canvases in the order they were enabled; looked through on every hit test and draw,
// so that neither has to search the whole scene.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// A world-space canvas's own space to world space.
glm::mat4 WorldCanvasMatrix(const Canvas& canvas) {
    // The unit scale acts before the object's own matrix: at 0.01, a point 200 units along x lies
    // 2 units from the origin in the object's space.
    return glm::scale(
        canvas.gameObject().WorldMatrix(),
        glm::vec3(canvas.worldUnitsPerUnit, canvas.worldUnitsPerUnit, canvas.worldUnitsPerUnit));
}

}  // namespace

void Canvas::Awake() {
    // Sizing, layout and draw order look for a RectTransform on this object, so one is added if it
    // is absent.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    _hitTest = UiInput::InstallHitTest();
}

void Canvas::OnDestroy() { _hitTest.Reset(); }

void Canvas::OnEnable() {
    // Drops dead handles and any earlier entry for this canvas, so it is listed once, at the end.
    std::erase_if(EnabledCanvases(),
                  [this](const Ref<Canvas>& known) { return !known || known.Get() == this; });
    EnabledCanvases().emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(EnabledCanvases(),
                  [this](const Ref<Canvas>& known) { return !known || known.Get() == this; });
}

void Canvas::Update() { UiInput::Frame(); }

void Canvas::LateUpdate() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    // A canvas below another rectangle is left out. Running in LateUpdate lets the layout take in
    // what Update and the routines changed in this frame.
    if (rect && !rect->ParentRect()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    // A floor of 1 keeps a zero or negative reference size out of the division and the logarithm.
    const float rw = std::max(1.0f, referenceResolution.x);
    const float rh = std::max(1.0f, referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / rw);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / rh);
    // Blending logarithms lets opposite ratios cancel: at match 0.5, twice the reference width and
    // half its height give 1 + (-1 - 1) * 0.5 = 0, so the factor is 1. A plain average of 2 and
    // 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rect = gameObject().GetComponent<RectTransform>();
        return rect ? rect->sizeDelta : referenceResolution;
    }
    const float scale = ScaleFactor();
    // A 3840 by 2160 screen at factor 2 is 1920 by 1080 canvas units.
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

float Canvas::TextPixelScale() const {
    return renderMode == RenderMode::WorldSpace ? worldTextPixelScale : ScaleFactor();
}

glm::mat4 Canvas::CanvasToClip() const {
    if (renderMode == RenderMode::ScreenSpace) {
        const Vec2 size = Size();
        return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    }
    const Camera* camera = Camera::Main();
    if (!camera) return glm::mat4(0.0f);  // nothing to see it through: draws nothing
    return camera->ProjectionMatrix() * camera->ViewMatrix() * WorldCanvasMatrix(*this);
}

bool Canvas::CanMapScreenPoints() const {
    if (renderMode == RenderMode::ScreenSpace) return true;
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const glm::mat4 world = WorldCanvasMatrix(*this);
    // The w of 0 leaves the translation out, as a direction needs; normalising removes the canvas
    // scale, so the threshold below does not depend on it.
    const glm::vec3 normal = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
    // Near zero the board's normal is at right angles to the view direction, which means it is
    // seen edge-on.
    return std::abs(glm::dot(normal, camera->Forward())) > 1e-4f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixel) const {
    if (renderMode == RenderMode::ScreenSpace) {
        const float scale = ScaleFactor();
        // At factor 2 on a screen 2160 high, pixel (200, 160) becomes (100, 1000).
        return {screenPixel.x / scale, (static_cast<float>(Screen::Height()) - screenPixel.y) / scale};
    }
    const Camera* camera = Camera::Main();
    // The result (0, 0) is also a real canvas point, so a caller that must tell the two apart has
    // to ask CanMapScreenPoints.
    if (!camera || !CanMapScreenPoints()) return {0, 0};
    const glm::mat4 world = WorldCanvasMatrix(*this);
    // In the canvas's own space the board is the plane z = 0, which makes the hit a single
    // division.
    const glm::mat4 toLocal = glm::inverse(world);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screenPixel.x, screenPixel.y));
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-8f) return {0, 0};
    // Solves origin.z + t * direction.z = 0: with 5 and -0.5, t is 10.
    const float t = -origin.z / direction.z;
    const glm::vec3 hit = origin + direction * t;
    return {hit.x, hit.y};
}

std::optional<Vec2> Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    if (renderMode == RenderMode::ScreenSpace) {
        const float scale = ScaleFactor();
        // Undoes ScreenToCanvas: at factor 2 and height 2160, (100, 1000) goes back to (200, 160).
        return Vec2{canvasPoint.x * scale, static_cast<float>(Screen::Height()) - canvasPoint.y * scale};
    }
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec4 world = WorldCanvasMatrix(*this) * glm::vec4(canvasPoint.x, canvasPoint.y, 0.0f, 1.0f);
    const auto screen = camera->WorldToScreenPoint(glm::vec3(world));
    if (!screen) return std::nullopt;
    return Vec2{screen->x, screen->y};
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& known : EnabledCanvases()) {
        Canvas* canvas = known.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || canvas->IsDestroying()) continue;
        const RectTransform* rect = canvas->gameObject().GetComponent<RectTransform>();
        if (rect && rect->ParentRect()) continue;  // a nested canvas draws with its root
        roots.push_back(canvas);
    }
    // The sort is stable, so canvases with equal sortingOrder keep the order they were enabled in;
    // turning one off and on again moves it behind its equals in the list, to be drawn after them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine::ui
