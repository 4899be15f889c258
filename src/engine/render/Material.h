#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

// How a surface looks under the light: its colour (alpha below 1 makes it translucent, drawn after
// the opaque objects, back to front), a glow that ignores the light (and feeds the bloom), and how
// shiny it is. Shared between renderers through std::shared_ptr, so changing one changes every
// object that uses it; swap the pointer in a MeshRenderer to change a single object.
class Material {
public:
    std::string name;
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec3 emissive{0.0f};
    float specular = 0.15f;   // strength of the highlight, 0 for matt surfaces
    float shininess = 24.0f;  // tightness of the highlight
    bool receivesShadows = true;
    bool castsShadows = true;

    bool IsTranslucent() const { return colour.a < 0.999f; }

    static std::shared_ptr<Material> Make(std::string name, const glm::vec4& colour,
                                          const glm::vec3& emissive = glm::vec3(0.0f));
    // A see-through tinted look for placement previews: the tint at `opacity`, glowing faintly in
    // its own colour so it reads on dark ground, casting no shadow.
    static std::shared_ptr<Material> Ghost(std::string name, const glm::vec3& tint, float opacity = 0.45f);
};

}  // namespace engine
