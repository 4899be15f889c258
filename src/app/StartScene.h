#pragma once

namespace engine {
class Scene;
}

// The menu scene "Start": a Mars colony seen from above behind the menu's panels.
class StartScene {
public:
    static constexpr const char* kName = "Start";
    // The tileset of the colony behind the menu.
    static constexpr const char* kBackdropTileset = "mars";

    static void Register();
    static void Build(engine::Scene& scene);
};
