#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A named set of top-level objects (each owning its children). Scenes are built by the functions
// registered with SceneManager and replaced as a whole when another scene loads.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // A new, active, empty object at the top of this scene, or under `parent` (in whatever scene
    // the parent is).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class DestroyQueue;
    friend class World;

    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Release(GameObject& root);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
