/*
 * Runs scene changes through a queue, so that asking for a load never tears down the caller's
 * scene on the spot. LoadScene and LoadSceneAsync check the name and queue a ticket;
 * ProcessPendingLoads later drains the queue, and Load empties the active scene, runs the
 * registered builder and raises SceneLoaded. An async caller polls a map of finished tickets,
 * which ProcessPendingLoads fills on completion and Reset fills for dropped loads. All of this
 * shares one state object, which also holds the kept scene that Load leaves alone.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/AwakeBatch.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

Event<const std::string&> SceneManager::SceneLoaded;

namespace {

struct PendingLoad {
    std::string name;
    std::uint64_t ticket;
    // Decides whether an outcome is recorded in finished. For a plain LoadScene nobody would ever
    // erase the entry.
    bool awaited;
};

struct ManagerState {
    // The transparent comparator lets Has look up a string_view without building a string.
    std::map<std::string, std::function<void(Scene&)>, std::less<>> registry;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    Scene kept{"DontDestroyOnLoad"};
    bool booted = false;  // a scene has been loaded since start-up (or the last reset)
    std::deque<PendingLoad> pending;
    // Starts at 1 because Enqueue returns 0 for an unknown name.
    std::uint64_t nextTicket = 1;
    std::unordered_map<std::uint64_t, bool> finished;  // awaited loads: ticket -> loaded (false: dropped)
};

// Never freed: objects left at exit must not be torn down after the statics they use.
ManagerState& State() {
    static ManagerState* state = new ManagerState();
    return *state;
}

// Fetches the first root afresh on each pass, since destroying one object may add or remove others
// and a list taken beforehand would go stale.
void TearDown(Scene& scene) {
    while (scene.RootCount() > 0) DestroyQueue::DestroyNow(*scene.Roots().front());
}

// Depth-first walk in which false means stop everything. An object being destroyed answers true,
// so its whole subtree is skipped while its siblings are still visited.
bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (object.IsDestroying()) return true;
    if (!visit(object)) return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (!Visit(object.Child(i), visit)) return false;
    }
    return true;
}

}  // namespace

void SceneManager::Register(std::string name, std::function<void(Scene&)> build) {
    State().registry[std::move(name)] = std::move(build);
}

bool SceneManager::Has(std::string_view name) {
    const auto& registry = State().registry;
    return registry.find(name) != registry.end();
}

void SceneManager::ClearRegistry() { State().registry.clear(); }

void SceneManager::LoadScene(const std::string& name) { Enqueue(name, false); }

Task<> SceneManager::LoadSceneAsync(const std::string& name) {
    const std::uint64_t ticket = Enqueue(name, true);
    if (ticket == 0) throw std::runtime_error("Unknown scene: \"" + name + "\"");
    co_await WaitUntil([ticket] { return State().finished.count(ticket) > 0; });
    const bool loaded = State().finished[ticket];
    // The outcome is read once and then dropped, so the map does not grow with every awaited load.
    State().finished.erase(ticket);
    if (!loaded) throw std::runtime_error("Loading a scene was dropped by shutdown");
}

std::uint64_t SceneManager::Enqueue(const std::string& name, bool awaited) {
    if (!Has(name)) {
        Log::Error("[Scene] Unknown scene: \"" + name + "\"");
        return 0;
    }
    ManagerState& state = State();
    const std::uint64_t ticket = state.nextTicket++;
    state.pending.push_back(PendingLoad{name, ticket, awaited});
    return ticket;
}

Scene& SceneManager::Active() { return *State().active; }

const std::string& SceneManager::ActiveName() { return State().active->Name(); }

Scene& SceneManager::Kept() { return State().kept; }

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.Root();
    // A scene owns top-level objects and children belong to their parents, so a child cannot be
    // moved on its own.
    if (root != &object) {
        Log::Warning("[Scene] DontDestroyOnLoad on \"" + object.Name() +
                     "\" keeps its whole top-level object \"" + root->Name() + "\"");
    }
    Scene& from = root->GetScene();
    Scene& kept = State().kept;
    if (&from == &kept) return;
    // Ownership passes straight from one scene to the other; the object is neither destroyed nor
    // rebuilt on the way.
    kept.Adopt(from.Release(*root));
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& object) {
        // Inactive matches are passed over and the walk goes on; the first active one ends it,
        // because the visitor then returns false.
        if (object.CompareTag(tag) && object.ActiveInHierarchy()) found = &object;
        return found == nullptr;
    });
    return found;
}

void SceneManager::ForEachObject(const std::function<bool(GameObject&)>& visit) {
    for (Scene* scene : {State().active.get(), &State().kept}) {
        for (GameObject* root : scene->Roots()) {
            if (!Visit(*root, visit)) return;
        }
    }
}

void SceneManager::ProcessPendingLoads() {
    ManagerState& state = State();
    // Loads asked for while these run (by the new scene's Awake, say) wait for the next frame.
    std::deque<PendingLoad> loads;
    loads.swap(state.pending);
    // Each load runs in full: with A and then B queued, A is built and announced, then torn down
    // again for B in the same call.
    for (const PendingLoad& load : loads) {
        Load(load.name);
        // Marked after Load returns, so a waiting task resumes when the SceneLoaded listeners have
        // already run.
        if (load.awaited) state.finished[load.ticket] = true;
    }
}

void SceneManager::Load(const std::string& name) {
    ManagerState& state = State();
    const auto it = state.registry.find(name);
    // Enqueue has checked the name already, but the registry may have been cleared between the
    // request and this point.
    if (it == state.registry.end()) {
        Log::Error("[Scene] Unknown scene: \"" + name + "\"");
        return;
    }
    const std::function<void(Scene&)> build = it->second;  // the build may re-register
    if (!state.booted) {
        // What start-up created before any scene simply becomes part of the first one.
        state.active->_name = name;
    } else {
        TearDown(*state.active);
        // Carries out queued destroys while the old Scene still exists; the assignment below frees
        // it.
        DestroyQueue::Flush();
        state.active = std::make_unique<Scene>(name);
    }
    // Set before the build runs, so even after a failed build the next load replaces the scene
    // instead of adding to it.
    state.booted = true;
    {
        // The inner block closes the batch before SceneLoaded is raised, so listeners find the new
        // objects awake and enabled.
        AwakeBatch batch;
        try {
            build(*state.active);
        } catch (const std::exception& error) {
            Log::Exception("[Scene] Building scene \"" + name + "\" failed: " + error.what());
        }
    }
    SceneLoaded.Raise(name);
}

void SceneManager::Reset() {
    ManagerState& state = State();
    // Teardown hooks may create or queue more; go on until nothing is left.
    while (state.active->RootCount() > 0 || state.kept.RootCount() > 0 || !DestroyQueue::Empty()) {
        TearDown(*state.active);
        TearDown(state.kept);
        DestroyQueue::Flush();
    }
    for (const PendingLoad& load : state.pending) {
        // Gives the waiting LoadSceneAsync an answer, on which it throws; without an entry it
        // would wait forever.
        if (load.awaited) state.finished[load.ticket] = false;
    }
    state.pending.clear();
    // The registry and nextTicket are left as they are, so a ticket from before the reset cannot
    // match a later one.
    state.active = std::make_unique<Scene>("");
    state.booted = false;
}

}  // namespace engine
