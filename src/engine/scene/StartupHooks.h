#pragma once

#include <functional>

namespace engine {

// Work to run once at start-up, around the loading of the first scene (creating the services that
// live for the whole run, for example). Hooks run in the order they were added. Static.
class StartupHooks {
public:
    static void BeforeFirstScene(std::function<void()> hook);
    static void AfterFirstScene(std::function<void()> hook);
    // Forgets every hook (tests).
    static void Clear();

private:
    friend class World;
    static void RunBeforeFirstScene();
    static void RunAfterFirstScene();
};

}  // namespace engine
