#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;

// The frame composition the app loop drives: start-up, one frame at a time, shutdown. Static, main
// thread only.
class World {
public:
    // Runs the BeforeFirstScene hooks, loads the first scene at once, then the AfterFirstScene hooks.
    static void Start(const std::string& firstScene);
    // One frame: Time::BeginFrame; Start for components not yet started; Update; Scheduler::Tick
    // (routines resume); LateUpdate; then the end of the frame: deferred destroys, then scene loads.
    static void Frame();
    // Destroys every object (OnDisable, OnDestroy, routines stopped), drops pending loads and
    // returns to the start-up state. Registrations (scenes, templates, hooks) stay. Tests call it
    // between cases.
    static void Shutdown();

    static bool QuitRequested();
    static void RequestQuit();

private:
    // Everything the frame visits; the handles skip components freed meanwhile.
    static std::vector<Ref<Component>> Snapshot();
    static bool Runs(const Component& component);
};

}  // namespace engine
