#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/MinMaxInt.h"

namespace engine {
class Camera;
}

// The camera of the game scene: dragging pans, a pinch and the wheel zoom by changing the camera's
// height within limits, a short tap on the map becomes a cell handed to `actionTap`, and other parts
// bring a point under the centre of the screen at once or smoothly. The map lies on the ground plane:
// a cell's column is x and its row z.
class ScrollManager : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::GameObject>> flatCameraFollow;
    MinMaxInt zoomRange{5, 16};
    float zoomStep = 1.0f;
    float distortionCompensationStrength = 0.15f;
    std::function<void(int row, int col)> actionTap;

    // A press shorter than this is a tap.
    static constexpr float kTapSeconds = 0.2f;

    void ApplyZoom(float magnitude);
    void ApplyTranslation(glm::vec3 translation);
    void Tap(glm::vec3 groundPoint);
    // Brings the target's ground point under the centre of the screen: at once for smooth <= 0, else
    // over `smooth` seconds (a new focus replaces one still running).
    void FocusOn(glm::vec3 target, float smooth);
    engine::Task<> SmoothFocus(glm::vec3 offset, float duration);
    void ScrollUp();
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();
    void Lock() { _lock = true; }
    void Unlock() { _lock = false; }
    bool IsLocked() const { return _lock; }
    void ResetMovement() { scrollStart = false; }
    bool IsPointerOverUIObject() const;
    bool IsMouseInsideGameWindow() const;

    // The cell a tap at the ground point gives, with the pull towards the centre when it is on.
    std::optional<std::pair<int, int>> CellForGroundPoint(glm::vec3 point) const;
    // The screen pixel whose tap gives the cell's centre (the inverse of the tap's pull), or none when
    // it is not on the screen. Scripts tap cells through it.
    std::optional<glm::vec2> ScreenPointForCell(int row, int col) const;

    bool scrollStart = false;
    glm::vec3 touchStart{0.0f};
    double timeStart = 0.0;
    bool zooming = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Camera* Camera() const;
    // The ground point under a screen pixel; a ray that misses the ground gives its origin.
    glm::vec3 GroundUnder(glm::vec2 pixel) const;
    std::optional<glm::vec3> CentreGround() const;
    // Whether taps are pulled towards the centre (the preference that also switches the distortion).
    static bool PullOn();

    bool _lock = false;
    engine::RoutineHandle _focus;
};
