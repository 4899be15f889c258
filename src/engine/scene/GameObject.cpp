/*
 * Implements the object tree: each parent owns its children and components through unique_ptr,
 * while _parent is a plain back pointer and only the top object knows its scene. Moving an object
 * means releasing it from one owner's list and pushing it onto another's. Changes to the active
 * flag or the parent end in SyncHierarchy, which lets the components below compare their new state
 * with what they were last told. Destruction is only requested here and carried out by
 * DestroyQueue.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/AwakeBatch.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _life(std::make_shared<const int>(0)) {}

GameObject::~GameObject() {
    // Handles read null from here on, also while children and components are being freed.
    _life.reset();
    // Children are freed before this object's own components. No OnDisable or OnDestroy is sent
    // from here; DestroyQueue does that beforehand.
    _children.clear();
    _components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->_parent) {
        if (!object->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Must follow the flag change, as the components read ActiveInHierarchy. Under an inactive
    // parent that stays false, so switching a child on sends no OnEnable.
    SyncHierarchy();
}

void GameObject::SyncHierarchy() {
    std::vector<Component*> components;
    CollectComponents(components);
    // A hook may add, remove or move anything; the handles skip what is gone meanwhile.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.Get()) component->SyncEnabledState();
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // Without this check the object would end up owned by its own descendant, cut off from every
    // scene.
    for (const GameObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            Log::Error("[Scene] Cannot move \"" + _name + "\" under itself or one of its children");
            return;
        }
    }
    // Fetched before the release, which clears _scene on a top-level object and _parent on a
    // child; GetScene could not find the scene afterwards.
    Scene& scene = GetScene();
    std::unique_ptr<GameObject> self = _parent ? _parent->ReleaseChild(*this) : scene.Release(*this);
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        scene.Adopt(std::move(self));
    }
    // The new ancestors may differ in activity: moving from an inactive parent to the top can send
    // OnEnable, and the reverse OnDisable.
    SyncHierarchy();
}

GameObject* GameObject::Root() {
    GameObject* object = this;
    while (object->_parent) object = object->_parent;
    return object;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.push_back(child.get());
    return children;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

Scene& GameObject::GetScene() const {
    const GameObject* object = this;
    while (object->_parent) object = object->_parent;
    return *object->_scene;
}

glm::mat4 GameObject::WorldMatrix() const {
    const glm::mat4 local = _transform.LocalMatrix();
    // The parent's matrix goes on the left, so the local one applies first. If both only
    // translate, a parent at x = 10 and a child at x = 1 give a world x of 11.
    return _parent ? _parent->WorldMatrix() * local : local;
}

// glm matrices are stored by column, and the fourth column holds the translation.
glm::vec3 GameObject::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached._owner = this;
    _components.push_back(std::move(component));
    // Comes last because Awake may run inside this call and needs the owner set and the component
    // findable in the list.
    AwakeBatch::Wake(attached);
}

void GameObject::CollectComponents(std::vector<Component*>& out) const {
    // Appends to out without clearing it, which is what lets the recursion gather the whole tree
    // in one vector.
    for (const auto& component : _components) out.push_back(component.get());
    for (const auto& child : _children) child->CollectComponents(out);
}

void GameObject::MarkDestroying() {
    _destroying = true;
    // Components are not marked themselves; their IsDestroying also asks the owner.
    for (const auto& child : _children) child->MarkDestroying();
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    // Ownership passes to the caller, so dropping the result frees the child. Its _scene stays
    // null until a scene adopts it.
    std::unique_ptr<GameObject> released = std::move(*it);
    _children.erase(it);
    released->_parent = nullptr;
    return released;
}

std::unique_ptr<Component> GameObject::ReleaseComponent(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == _components.end()) return nullptr;
    std::unique_ptr<Component> released = std::move(*it);
    _components.erase(it);
    // _owner is left as it was, so gameObject() still works while the component is being freed.
    return released;
}

void Destroy(GameObject& object) { DestroyQueue::Push(object); }
void Destroy(Component& component) { DestroyQueue::Push(component); }

}  // namespace engine
