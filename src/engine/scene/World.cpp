/*
 * Drives the engine's order of work: start-up, the phases of a frame and shutdown. Each phase of
 * Frame walks its own snapshot of weak handles, because hooks may create or destroy components
 * while it runs. Destroys and scene loads wait until the phases are over.
 */
#include "engine/scene/World.h"

#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/AwakeBatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"

namespace engine {

namespace {
bool quitRequested = false;
}  // namespace

std::vector<Ref<Component>> World::Snapshot() {
    std::vector<Component*> all;
    SceneManager::ForEachObject([&](GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) all.push_back(object._components[i].get());
        return true;
    });
    return std::vector<Ref<Component>>(all.begin(), all.end());
}

// Asked just before each call rather than when the snapshot is taken, so a component that an
// earlier hook disabled or destroyed is skipped in the same pass.
bool World::Runs(const Component& component) {
    return component._started && !component.IsDestroying() && component.IsActiveAndEnabled();
}

void World::Start(const std::string& firstScene) {
    StartupHooks::RunBeforeFirstScene();
    SceneManager::LoadScene(firstScene);
    // LoadScene merely queues; draining the queue here has the scene built before the
    // AfterFirstScene hooks run.
    SceneManager::ProcessPendingLoads();
    StartupHooks::RunAfterFirstScene();
}

void World::Frame() {
    Time::BeginFrame();
    Scheduler::BeginFrame();
    // A component added during this pass is not in the list, so this loop reaches it in the next
    // frame.
    for (const Ref<Component>& ref : Snapshot()) {
        if (Component* component = ref.Get()) component->RunStartIfDue();
    }
    for (const Ref<Component>& ref : Snapshot()) {
        Component* component = ref.Get();
        if (component && Runs(*component)) component->Call(Component::Hook::Update);
    }
    Scheduler::Tick();
    for (const Ref<Component>& ref : Snapshot()) {
        Component* component = ref.Get();
        if (component && Runs(*component)) component->Call(Component::Hook::LateUpdate);
    }
    DestroyQueue::Flush();
    SceneManager::ProcessPendingLoads();
}

void World::Shutdown() {
    SceneManager::Reset();
    DestroyQueue::Clear();
    AwakeBatch::Clear();
    quitRequested = false;
}

bool World::QuitRequested() { return quitRequested; }

// Sets a flag and nothing more; the current frame runs to its end.
void World::RequestQuit() { quitRequested = true; }

}  // namespace engine
