#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A review scene for the interface toolkit: every widget in its states (buttons, toggles and a
// toggle group, a slider, a fill bar, tweens and an animator), layouts with fitters, a scrolling
// recycled leaderboard, the whole icon atlas and rich text in the scripts of all eleven languages.
class UiGalleryScene {
public:
    static constexpr const char* kName = "UiGallery";

    // Registers the scene with the SceneManager under kName.
    static void Register();

private:
    static void Build(engine::Scene& scene);
    static void BuildControls(engine::GameObject& panel);
    static void BuildRichText(engine::GameObject& panel);
    static void BuildIconsAndList(engine::GameObject& panel);
    static void BuildTopBar(engine::GameObject& parent);
};
