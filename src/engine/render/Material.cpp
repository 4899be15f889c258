/*
 * Creates shared materials with their values held in range; Ghost goes through Make, then changes
 * the shadow and highlight settings.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

namespace engine {

std::shared_ptr<Material> Material::Make(std::string name, const glm::vec4& colour,
                                         const glm::vec3& emissive) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->colour = glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f));
    // There is no upper limit here, so a glow may exceed 1.
    material->emissive = glm::max(emissive, glm::vec3(0.0f));
    return material;
}

std::shared_ptr<Material> Material::Ghost(std::string name, const glm::vec3& tint, float opacity) {
    // An opacity of 1 becomes 0.95, below the 0.999 limit of IsTranslucent, so a ghost is drawn as
    // translucent.
    auto material = Make(std::move(name), glm::vec4(tint, std::clamp(opacity, 0.05f, 0.95f)), tint * 0.35f);
    material->castsShadows = false;
    material->receivesShadows = false;
    material->specular = 0.3f;
    return material;
}

}  // namespace engine
