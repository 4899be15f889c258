#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Scene;

// Which scene is loaded, and loading others by name. Two scenes are loaded at any time: the active
// one and the scene of objects kept across loads ("DontDestroyOnLoad"). Before the first load the
// active scene is an unnamed start-up scene; its objects move into the first scene that loads.
// Static, main thread only.
class SceneManager {
public:
    // Registers (or replaces) the function that builds a scene's objects.
    static void Register(std::string name, std::function<void(Scene&)> build);
    static bool Has(std::string_view name);
    // Forgets every registration (tests).
    static void ClearRegistry();

    // Takes effect at the end of the current frame: the active scene's objects are destroyed, the
    // new scene is built and SceneLoaded is raised. Loads asked for in one frame happen in order.
    // An unknown name is logged and changes nothing.
    static void LoadScene(const std::string& name);
    // The same load, as a task that completes in the frame after the scene was built (its Start
    // hooks have run by then). Fails for an unknown name or when shutdown drops the load. A routine
    // awaiting it must not belong to the scene being unloaded, or it stops with that scene.
    static Task<> LoadSceneAsync(const std::string& name);

    static Scene& Active();
    static const std::string& ActiveName();
    static Scene& Kept();

    // Keeps the object's whole hierarchy (from its top-level object) across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // The first component of type T in the loaded objects (the active scene, then the kept ones),
    // skipping what is being destroyed; inactive objects too unless told otherwise.
    template <class T>
    static T* FindFirst(bool includeInactive = true) {
        T* found = nullptr;
        ForEachObject([&](GameObject& object) {
            if (!includeInactive && !object.ActiveInHierarchy()) return true;
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = true) {
        std::vector<T*> found;
        ForEachObject([&](GameObject& object) {
            if (!includeInactive && !object.ActiveInHierarchy()) return true;
            for (T* component : object.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }
    // The first object active in the hierarchy with this tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);

    // Visits every loaded object that is not being destroyed, parents before children, until the
    // visitor returns false. The visitor must not add or remove objects.
    static void ForEachObject(const std::function<bool(GameObject&)>& visit);

    // Raised with the scene's name after it is built (its objects awake and enabled).
    static Event<const std::string&> SceneLoaded;

private:
    friend class World;

    // End of frame: carries out the loads asked for.
    static void ProcessPendingLoads();
    static std::uint64_t Enqueue(const std::string& name, bool awaited);
    static void Load(const std::string& name);
    // Destroys every object of both scenes and returns to the start-up scene.
    static void Reset();
};

}  // namespace engine
