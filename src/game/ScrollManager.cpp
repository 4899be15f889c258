/*
 * Turns pointer, touch and wheel input into camera moves and cell taps. Update() reads the input
 * each frame and hands it to ApplyZoom(), ApplyTranslation() or Tap(); the focus routine and the
 * step methods move the camera through the first two. The lock is tested in Update() and the step
 * methods, not in those two, so focusing and tapping go on while it is set. CellForGroundPoint()
 * and ScreenPointForCell() undo each other and must be changed together.
 */
#include "game/ScrollManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/input/AppFocus.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/UiHitTest.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kPullEpsilon = 0.00001f;

}  // namespace

void ScrollManager::Awake() {
    // The resolver keeps `this`, so OnDestroy() has to replace it with an empty one. It gives the
    // pixel to tap, the pixel of the cell's real centre and the middle of the screen; the first
    // two can differ while the pull is on.
    engine::ScriptedInput::SetCellResolver(
        [this](int row, int col) -> std::optional<engine::ScriptedInput::CellPoint> {
            const engine::Camera* camera = Camera();
            const std::optional<glm::vec2> tap = ScreenPointForCell(row, col);
            if (!camera || !tap) return std::nullopt;
            const std::optional<glm::vec2> exact =
                camera->WorldToScreenPoint({static_cast<float>(col), 0.0f, static_cast<float>(row)});
            if (!exact) return std::nullopt;
            const glm::vec2 centre(0.5f * static_cast<float>(camera->PixelWidth()),
                                   0.5f * static_cast<float>(camera->PixelHeight()));
            return engine::ScriptedInput::CellPoint{*tap, *exact, centre};
        });
}

void ScrollManager::OnDestroy() { engine::ScriptedInput::SetCellResolver({}); }

engine::Camera* ScrollManager::Camera() const { return cam ? cam.Get() : engine::Camera::Main(); }

bool ScrollManager::PullOn() { return engine::Preferences::GetBool("DISTORTION_TOGGLED", true); }

glm::vec3 ScrollManager::GroundUnder(glm::vec2 pixel) const {
    const engine::Camera* camera = Camera();
    if (!camera) return glm::vec3(0.0f);
    if (std::optional<glm::vec3> point = camera->ScreenPointToGround(pixel)) return *point;
    return camera->ScreenPointToRay(pixel).origin;
}

std::optional<glm::vec3> ScrollManager::CentreGround() const {
    const engine::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    return camera->ViewportPointToGround({0.5f, 0.5f});
}

bool ScrollManager::IsPointerOverUIObject() const { return engine::UiHitTest::IsPointerOverUi(); }

bool ScrollManager::IsMouseInsideGameWindow() const {
    const engine::Camera* camera = Camera();
    if (!engine::AppFocus::HasFocus() || !camera) return false;
    const glm::vec2 p = engine::Input::PointerPosition();
    return p.x >= 0 && p.x <= static_cast<float>(camera->PixelWidth()) && p.y >= 0 &&
           p.y <= static_cast<float>(camera->PixelHeight());
}

void ScrollManager::Update() {
    using engine::Input;
    const double now = engine::Time::RealtimeSinceStartup();
    // A press over the interface leaves scrollStart false, which rules out both drag and tap until
    // the next press.
    if (Input::GetButtonDown(Input::kPrimaryButton) && !IsPointerOverUIObject()) {
        scrollStart = true;
        touchStart = GroundUnder(Input::PointerPosition());
        timeStart = now;
    }
    if (Input::GetButtonUp(Input::kPrimaryButton)) {
        // Only a press that began on the map is a tap: a press on the interface never reaches the board.
        const bool fromMap = scrollStart;
        scrollStart = false;
        if (fromMap && now - timeStart < kTapSeconds) Tap(GroundUnder(Input::PointerPosition()));
    }
    int down = 0;
    const engine::Touch* fingers[2] = {nullptr, nullptr};
    // Fingers leaving the screen in this frame are not counted. Three or more are no pinch and
    // take the drag branch.
    for (const engine::Touch& touch : Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        if (down < 2) fingers[down] = &touch;
        ++down;
    }
    if (down == 2) {
        // Lifting the fingers of a pinch is no tap, also when the camera is locked.
        timeStart = 0;
        if (_lock) return;
        zooming = true;
        // Last frame's positions are rebuilt from the deltas, so no spread has to be kept between
        // frames. Fingers going from 200 to 300 pixels apart give 100 * -0.01 = -1: the camera
        // sinks by one unit and the map looks larger.
        const glm::vec2 before0 = fingers[0]->position - fingers[0]->deltaPosition;
        const glm::vec2 before1 = fingers[1]->position - fingers[1]->deltaPosition;
        const float spread = glm::length(fingers[0]->position - fingers[1]->position);
        const float before = glm::length(before0 - before1);
        ApplyZoom((spread - before) * -0.01f);
    } else {
        if (Input::GetButton(Input::kPrimaryButton) && scrollStart) {
            if (_lock) return;
            const glm::vec3 p = GroundUnder(Input::PointerPosition());
            if (zooming) touchStart = p;
            // The move puts the grabbed ground point back under the pointer, so touchStart stays
            // valid for the whole drag. Grabbed at x = 4 with the pointer now over x = 3, the
            // camera moves by +1.
            ApplyTranslation(touchStart - p);
        }
        // Cleared only in a frame without a pinch, so the first drag frame after one re-anchors the grab.
        zooming = false;
    }
    const float scroll = Input::WheelDelta().y;
    if (scroll != 0.0f && !_lock && !IsPointerOverUIObject() && IsMouseInsideGameWindow())
        ApplyZoom(-(scroll * zoomStep));
}

void ScrollManager::ApplyZoom(float magnitude) {
    engine::Camera* camera = Camera();
    if (!camera) return;
    // Height is the zoom. With the default range 5 to 16, a camera at 15.5 raised by 1 stops at
    // 16.
    glm::vec3& position = camera->gameObject().transform().position;
    position.y = std::clamp(position.y + magnitude, static_cast<float>(zoomRange.min),
                            static_cast<float>(zoomRange.max));
}

// Followers get the same shift and so keep their distance to the camera; zooming leaves them where
// they are. Empty references are skipped.
void ScrollManager::ApplyTranslation(glm::vec3 translation) {
    if (engine::Camera* camera = Camera()) camera->gameObject().transform().position += translation;
    for (const auto& follower : flatCameraFollow) {
        if (follower) follower->transform().position += translation;
    }
}

std::optional<std::pair<int, int>> ScrollManager::CellForGroundPoint(glm::vec3 point) const {
    // The pull moves the point by a fixed share of its distance to the centre. With strength 0.15
    // and the centre at x = 10, a point at x = 16 becomes 16 - 0.9 = 15.1, which is column 15.
    // Without a ground point under the centre the point is used as it is.
    if (PullOn()) {
        if (std::optional<glm::vec3> centre = CentreGround()) {
            if (glm::length(glm::vec2(centre->x - point.x, centre->z - point.z)) > kPullEpsilon) {
                point.x += (centre->x - point.x) * distortionCompensationStrength;
                point.z += (centre->z - point.z) * distortionCompensationStrength;
            }
        }
    }
    // Row comes first and is z. The result is not checked against the size of the board, so it can
    // be negative or beyond the last cell.
    return std::make_pair(static_cast<int>(std::nearbyint(point.z)),
                          static_cast<int>(std::nearbyint(point.x)));
}

void ScrollManager::Tap(glm::vec3 groundPoint) {
    if (!actionTap) return;
    if (const auto cell = CellForGroundPoint(groundPoint)) actionTap(cell->first, cell->second);
}

std::optional<glm::vec2> ScrollManager::ScreenPointForCell(int row, int col) const {
    const engine::Camera* camera = Camera();
    if (!camera) return std::nullopt;
    glm::vec3 target(static_cast<float>(col), 0.0f, static_cast<float>(row));
    // The tap pulls its point towards the centre: aim where the pull lands on the cell's centre.
    if (PullOn()) {
        if (std::optional<glm::vec3> centre = CentreGround()) {
            const float s = distortionCompensationStrength;
            // Solves pulled = p + (centre - p) * s for p. Column 15 with the centre at 10 and s =
            // 0.15 gives 13.5 / 0.85, about 15.88, which the tap pulls back to 15. At s = 1 every
            // point would land on the centre and the division would be by zero.
            if (s < 1.0f) {
                target.x = (target.x - s * centre->x) / (1.0f - s);
                target.z = (target.z - s * centre->z) / (1.0f - s);
            }
        }
    }
    std::optional<glm::vec2> pixel = camera->WorldToScreenPoint(target);
    if (!pixel || pixel->x < 0 || pixel->y < 0 || pixel->x >= static_cast<float>(camera->PixelWidth()) ||
        pixel->y >= static_cast<float>(camera->PixelHeight()))
        return std::nullopt;
    return pixel;
}

void ScrollManager::FocusOn(glm::vec3 target, float smooth) {
    const std::optional<glm::vec3> centre = CentreGround();
    if (!centre) return;
    const glm::vec3 offset(target.x - centre->x, 0.0f, target.z - centre->z);
    // A focus still running must end before either path below: it sets the camera from its own
    // start point and would drag it away again.
    _focus.Stop();
    if (smooth <= 0) {
        ApplyTranslation(offset);
        return;
    }
    _focus = StartRoutine([this, offset, smooth] { return SmoothFocus(offset, smooth); });
}

// Each step works out the place on the straight line from start to end and applies the difference
// to the present position, so followers move along. With 0.5 seconds and an offset of 4, the
// camera has moved by 1 after 0.125 seconds. Other moves or zooms made meanwhile are taken back by
// the next step.
engine::Task<> ScrollManager::SmoothFocus(glm::vec3 offset, float duration) {
    engine::Camera* camera = Camera();
    if (!camera) co_return;
    const glm::vec3 start = camera->gameObject().transform().position;
    const glm::vec3 end = start + offset;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        ApplyTranslation(start + (end - start) * t - camera->gameObject().transform().position);
        co_await engine::NextFrame();
    }
    // For a duration of zero or less the loop is skipped and this line makes the whole move.
    ApplyTranslation(end - camera->gameObject().transform().position);
}

// Raises the camera, the opposite of a positive wheel value.
void ScrollManager::ScrollUp() {
    if (!_lock) ApplyZoom(zoomStep);
}

void ScrollManager::ScrollDown() {
    if (!_lock) ApplyZoom(-zoomStep);
}

// Left goes towards greater x and right towards smaller, one column at a time.
void ScrollManager::ScrollLeft() {
    if (!_lock) ApplyTranslation({1.0f, 0.0f, 0.0f});
}

void ScrollManager::ScrollRight() {
    if (!_lock) ApplyTranslation({-1.0f, 0.0f, 0.0f});
}
