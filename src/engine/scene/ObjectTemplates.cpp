/*
 * Keeps a map from template names to fill functions and builds objects from it. Instantiate looks
 * up the fill, opens an AwakeBatch, creates the object and runs the fill on it, and the components
 * wake when the batch ends on return.
 */
#include "engine/scene/ObjectTemplates.h"

#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/AwakeBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, ObjectTemplates::Fill, std::less<>>& Templates() {
    static std::map<std::string, ObjectTemplates::Fill, std::less<>> templates;
    return templates;
}
}  // namespace

void ObjectTemplates::Register(std::string name, Fill fill) {
    Templates()[std::move(name)] = std::move(fill);
}

bool ObjectTemplates::Has(std::string_view name) { return Find(name) != nullptr; }

void ObjectTemplates::Clear() { Templates().clear(); }

const ObjectTemplates::Fill* ObjectTemplates::Find(std::string_view name) {
    const auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : &it->second;
}

GameObject& Instantiate(const std::string& templateName, GameObject* parent) {
    const ObjectTemplates::Fill* found = ObjectTemplates::Find(templateName);
    // A copy: the fill may register templates.
    const ObjectTemplates::Fill fill = found ? *found : ObjectTemplates::Fill();
    // Opened before the object is created and closed on each way out. When a fill calls
    // Instantiate itself, the inner batch releases nothing and the outermost one wakes all
    // components together.
    AwakeBatch batch;
    GameObject& object = SceneManager::Active().CreateObject(templateName, parent);
    if (!fill) {
        Log::Error("[Scene] Unknown object template: \"" + templateName + "\"");
        return object;
    }
    try {
        fill(object);
    } catch (const std::exception& error) {
        // The object is still returned with whatever the fill had added before it threw, and those
        // components wake as usual.
        Log::Exception("[Scene] Template \"" + templateName + "\" failed: " + error.what());
    }
    return object;
}

}  // namespace engine
