#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view from its object: it looks along the object's local +z with local +y up and
// +x to the right, so an object turned by (60, 0, 0) degrees looks down onto the ground ahead of it
// and turning it about y pans the view. Screen points are drawable pixels from the top-left corner
// (y grows downwards, as the input reports them); viewport points are the same in 0..1.
class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    // What the screen shows where nothing is drawn.
    glm::vec3 background{0.02f, 0.025f, 0.04f};

    // The size of the screen it renders to; the Renderer sets it every frame.
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return _width; }
    int PixelHeight() const { return _height; }
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::vec3 Position() const;
    glm::vec3 Forward() const;

    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    Ray ViewportPointToRay(const glm::vec2& point) const;
    // Where the ray through the screen point meets the ground plane y = 0; nullopt when it runs
    // parallel to the ground or meets it behind the camera.
    std::optional<glm::vec3> ScreenPointToGround(const glm::vec2& pixel) const;
    std::optional<glm::vec3> ViewportPointToGround(const glm::vec2& point) const;
    // The screen pixel (top-left origin) a world point falls on; nullopt when it lies behind.
    std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& world) const;

    // The camera the game is seen through: the first enabled camera on an active object tagged
    // kMainTag, else the first enabled camera on an active object; null when there is none.
    static Camera* Main();

private:
    int _width = 1280;
    int _height = 720;
};

}  // namespace engine
