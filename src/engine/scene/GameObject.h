#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, an active flag, a place in the hierarchy, a transform and the
// components that give it behaviour. Objects are created by a Scene (or Instantiate) and owned by
// their parent or, at the top, by their scene; Destroy removes them at the end of the frame.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Its own flag; it takes part in the frame only while it and every ancestor are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Sends OnEnable/OnDisable to the components whose state changes, in this object and below.
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    // Moves the object under another parent (nullptr: to the top of its scene), keeping its local
    // transform. Refused, with an error logged, when the new parent is the object or below it.
    void SetParent(GameObject* parent);
    GameObject* Root();
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    std::vector<GameObject*> Children() const;
    // The first direct child with this name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // The scene whose hierarchy holds this object (the kept-objects scene after DontDestroyOnLoad).
    Scene& GetScene() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;

    // Destroy was called on it or an ancestor; it is removed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived) that is not being destroyed, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->IsDestroying()) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (component->IsDestroying()) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    // Searches this object, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (_destroying || (!includeInactive && !ActiveInHierarchy())) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }

    // What Ref<GameObject> watches; expires when the object is freed.
    std::weak_ptr<const void> LifeToken() const { return _life; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class DestroyQueue;
    friend class World;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Every component here and below, parents first; the frame loop and teardown work on this.
    void CollectComponents(std::vector<Component*>& out) const;
    void MarkDestroying();
    std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
    std::unique_ptr<Component> ReleaseComponent(Component& component);
    void SyncHierarchy();

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on top-level objects only
    Transform _transform;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const int> _life;
};

// Removes the object (with its children) or the component at the end of the current frame: first
// OnDisable, then OnDestroy, then its routines stop and it is freed. Until then it still exists but
// lookups skip it; afterwards every Ref to it answers null. Calling it again does nothing.
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace engine
