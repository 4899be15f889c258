#pragma once

namespace engine {
class Scene;
}

// The game scene "Main": the camera, the map view, every panel of the game screen and the
// controllers, wired together as the scene's fixed references. The app registers it; tests build it.
class GameScene {
public:
    static constexpr const char* kName = "Main";

    static void Register();
    static void Build(engine::Scene& scene);
};
