#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/render/Ray.h"

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    // The plane through `point` with the (normalised) normal.
    static Plane Through(const glm::vec3& normal, const glm::vec3& point);
    // The ground of the map: normal up, through the origin.
    static Plane Ground() { return Plane{}; }

    // How far along the ray it meets the plane; nullopt when the ray runs parallel to it or the
    // plane lies behind the origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
