#pragma once

namespace engine {
class Scene;
}

// The start-up scene's interface: the game's name, a spinner with "Loading…", the build version, and the
// preloader that opens the menu once the services have started.
class BootScreen {
public:
    static void Build(engine::Scene& scene);
};
