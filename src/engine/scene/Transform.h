#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where an object sits relative to its parent: position, rotation as Euler angles in degrees and
// scale. The rotation applies Z first, then X, then Y (roll, pitch, yaw), so turning an object
// about the vertical axis only touches eulerDegrees.y.
struct Transform {
    glm::vec3 position{0.0f};
    glm::vec3 eulerDegrees{0.0f};
    glm::vec3 scale{1.0f};

    // Translation * rotation * scale, in the parent's space.
    glm::mat4 LocalMatrix() const;
    glm::mat4 RotationMatrix() const;
};

}  // namespace engine
