/*
 * Searches the scene objects for the PostEffects a frame should use, yielding null when none
 * qualifies.
 */
#include "engine/render/PostEffects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

PostEffects* PostEffects::Main() {
    PostEffects* found = nullptr;
    SceneManager::ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return true;
        PostEffects* effects = object.GetComponent<PostEffects>();
        if (effects != nullptr && effects->Enabled()) found = effects;
        // False stops the walk, so the first match wins.
        return found == nullptr;
    });
    return found;
}

}  // namespace engine
