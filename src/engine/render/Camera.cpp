/*
 * Derives view and projection matrices from the object's transform and the clip settings, and uses
 * them in both directions: screen points become rays or ground points, and world points become
 * pixels. Nothing is cached, so a moved object or changed field shows in the next call. The
 * conversions rely on the pixel size set beforehand.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Plane.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// A size with a zero or negative side is ignored and the last good one stays, which keeps Aspect
// from dividing by zero.
void Camera::SetPixelSize(int width, int height) {
    if (width > 0 && height > 0) {
        _width = width;
        _height = height;
    }
}

float Camera::Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

glm::mat4 Camera::ViewMatrix() const {
    // The object's frame has +z ahead; GL's eye space has -z ahead, hence the flip.
    const glm::mat4 world = gameObject().WorldMatrix();
    // Each axis is brought to unit length, so scaling the object does not scale the view.
    glm::mat4 rigid(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(world[axis]);
        const float length = glm::length(column);
        rigid[axis] = glm::vec4(length > 0.0f ? column / length : glm::vec3(0.0f), 0.0f);
    }
    rigid[3] = world[3];
    // A point 5 units ahead has z = 5 in the object's frame and z = -5 after the flip, as
    // glm::perspective expects.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = nearClip > 1e-4f ? nearClip : 1e-4f;
    // A far plane not clearly beyond the near one is replaced: near 0.1 with far 0.05 gives 100.
    const float farPlane = farClip > nearPlane * 1.001f ? farClip : nearPlane * 1000.0f;
    float fov = fieldOfView;
    // Written as a negation so that NaN also ends up at 1 degree.
    if (!(fov > 1.0f)) fov = 1.0f;
    if (fov > 170.0f) fov = 170.0f;
    return glm::perspective(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::Position() const { return gameObject().WorldPosition(); }

glm::vec3 Camera::Forward() const {
    return glm::normalize(glm::vec3(gameObject().WorldMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

Ray Camera::ViewportPointToRay(const glm::vec2& point) const {
    // Viewport y grows downwards and GL's upwards, so (0, 0) becomes (-1, 1).
    const glm::vec2 ndc(point.x * 2.0f - 1.0f, 1.0f - point.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // The ray starts at the camera itself, as the game's ground picking expects.
    Ray ray;
    ray.origin = Position();
    ray.direction = glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint));
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    return ViewportPointToRay({pixel.x / static_cast<float>(_width), pixel.y / static_cast<float>(_height)});
}

std::optional<glm::vec3> Camera::ScreenPointToGround(const glm::vec2& pixel) const {
    const Ray ray = ScreenPointToRay(pixel);
    const std::optional<float> along = Plane::Ground().Raycast(ray);
    if (!along) return std::nullopt;
    return ray.GetPoint(*along);
}

std::optional<glm::vec3> Camera::ViewportPointToGround(const glm::vec2& point) const {
    const Ray ray = ViewportPointToRay(point);
    const std::optional<float> along = Plane::Ground().Raycast(ray);
    if (!along) return std::nullopt;
    return ray.GetPoint(*along);
}

std::optional<glm::vec2> Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    // w is the depth ahead of the camera; dividing by zero or a negative depth would blow up or
    // mirror the point. Points off to the side still get an answer, outside the screen's bounds.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(_width),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(_height));
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    SceneManager::ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return true;
        Camera* camera = object.GetComponent<Camera>();
        if (camera == nullptr || !camera->Enabled()) return true;
        if (object.CompareTag(kMainTag)) {
            tagged = camera;
            return false;
        }
        // Kept only as a fallback; the walk goes on because a tagged camera may follow.
        if (first == nullptr) first = camera;
        return true;
    });
    return tagged != nullptr ? tagged : first;
}

}  // namespace engine
