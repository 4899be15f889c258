/*
 * Owns the top-level objects of a scene and creates new ones, either at the top or under a given
 * parent. Adopt and Release move ownership in and out and keep _scene set on exactly the objects
 * held in _roots.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Objects still here were never torn down (no OnDestroy); SceneManager tears scenes down first.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // Plain new, because the constructor is private: Scene is a friend, but std::make_unique is
    // not.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (parent) {
        // _scene stays null on a child; GetScene climbs to the top object for it.
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        Adopt(std::move(object));
    }
    return created;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->_scene = this;
    root->_parent = nullptr;
    _roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    // An object that is not at the top of this scene gives null and changes nothing.
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> released = std::move(*it);
    _roots.erase(it);
    released->_scene = nullptr;
    return released;
}

}  // namespace engine
