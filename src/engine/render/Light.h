#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The sun of a scene: a directional light shining along its object's local +z (turn the object to
// aim it), with the ambient light of the sky above and the ground below, and how dark the shadows
// it casts are. The Renderer uses the first enabled light on an active object.
class Light : public Component {
public:
    glm::vec3 colour{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambientSky{0.32f, 0.34f, 0.40f};
    glm::vec3 ambientGround{0.16f, 0.15f, 0.14f};
    float shadowStrength = 0.85f;  // 0 = no shadows, 1 = ambient light only in the shadow
    // Distance fog toward the edges of the world; density 0 turns it off.
    glm::vec3 fogColour{0.05f, 0.06f, 0.08f};
    float fogDensity = 0.0f;

    // The direction the light travels, in world space (unit length).
    glm::vec3 Direction() const;

    // The light the Renderer uses, or null.
    static Light* Main();
};

}  // namespace engine
