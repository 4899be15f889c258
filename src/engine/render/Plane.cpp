/*
 * Builds a plane from a normal and a point, and intersects it with rays.
 */
#include "engine/render/Plane.h"

#include <cmath>

namespace engine {

Plane Plane::Through(const glm::vec3& normal, const glm::vec3& point) {
    const float length = glm::length(normal);
    const glm::vec3 unit = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return Plane{unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    // Counted in lengths of ray.direction: from y = 10 along (0, -2, 0) the ground is at 5.
    const float along = -(glm::dot(normal, ray.origin) + distance) / facing;
    // The negated comparison rejects NaN too.
    if (!(along >= 0.0f) || !std::isfinite(along)) return std::nullopt;
    return along;
}

}  // namespace engine
