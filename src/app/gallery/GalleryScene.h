#pragma once

#include <string>

namespace engine {
class GameObject;
class LookLibrary;
class Scene;
}  // namespace engine

// A review scene for the art: either every look of both tilesets laid out on a grid (buildings by
// type and level on their ground, the surface variants, link pieces, markers and effects), the Moon
// on the left and Mars on the right, or a close-up of a built-up colony in one tileset. Seen through
// a game-like camera tilted down over the ground, with the tileset's light and the screen effects.
class GalleryScene {
public:
    static constexpr const char* kName = "Gallery";

    enum class View { AllLooks, Colony };

    // What the next load of the scene shows; `tileset` ("moon" or "mars") is the colony's.
    static void Configure(View view, std::string tileset);
    // Registers the scene with the SceneManager under kName.
    static void Register();
    // The colony close-up of a tileset ("moon" or "mars") with its camera and light, built into a scene
    // under construction (the menu shows it behind its panels).
    static void BuildColonyView(engine::Scene& scene, const std::string& tileset);

private:
    static void Build(engine::Scene& scene);
    // One tileset's block of looks with its first column at x = `left`; answers its width in cells.
    static int LayOutTileset(const engine::LookLibrary& looks, engine::GameObject& parent, float left);
    static void LayOutColony(const engine::LookLibrary& looks, engine::GameObject& parent, bool mars);
};
