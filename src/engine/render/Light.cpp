/*
 * Reads a light's direction from its object's world matrix and picks the scene's light by walking
 * the objects until one qualifies.
 */
#include "engine/render/Light.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

glm::vec3 Light::Direction() const {
    const glm::vec3 direction(gameObject().WorldMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    const float length = glm::length(direction);
    // An object scaled to nothing has no direction to normalise, so its light shines straight
    // down.
    return length > 1e-6f ? direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

Light* Light::Main() {
    Light* found = nullptr;
    SceneManager::ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return true;
        Light* light = object.GetComponent<Light>();
        if (light != nullptr && light->Enabled()) found = light;
        return found == nullptr;
    });
    return found;
}

}  // namespace engine
