/*
 * Builds the matrices that place an object in its parent's space.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::RotationMatrix() const {
    const glm::mat4 identity(1.0f);
    const glm::mat4 yaw = glm::rotate(identity, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    const glm::mat4 pitch = glm::rotate(identity, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    const glm::mat4 roll = glm::rotate(identity, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

glm::mat4 Transform::LocalMatrix() const {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), position);
    // Scale acts first and translation last, so position is not scaled: with scale 2 and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    return translation * RotationMatrix() * glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace engine
