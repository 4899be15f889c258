// CPU time of drawing one frame of the look gallery at 1280x720 offscreen: every look of both
// tilesets on a grid with ground under it, shadows, and the screen effects on and off. On Mesa's
// software driver the GPU work runs on the CPU too, so this is the whole cost of a frame.
//
// Needs the platform layer and the content folder; the build turns it on with COLONY_BENCH_RENDER.
#ifdef COLONY_BENCH_RENDER

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

// Lays every look of a file out in rows of ten cells from column `left`, each on a ground tile.
int LayOut(const engine::LookLibrary& looks, engine::GameObject& parent, float left) {
    int index = 0;
    const std::vector<std::string> ground = looks.KeysUnder("surface/Land/");
    for (const std::string& key : looks.Keys()) {
        const float x = left + static_cast<float>(index % 10);
        const float z = static_cast<float>(index / 10);
        if (!key.starts_with("surface/") && !ground.empty()) {
            looks.Build(ground[static_cast<std::size_t>(index) % ground.size()], &parent)
                .transform()
                .position = {x, 0, z};
        }
        looks.Build(key, &parent).transform().position = {x, 0.0f, z};
        ++index;
    }
    return index;
}

void GalleryFrame(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Window::UseHeadlessDrivers();
    engine::Window window;
    if (!window.Open("bench", 1280, 720)) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    {
        const std::filesystem::path folder = std::filesystem::path(COLONY_CONTENT_DIR) / "looks";
        engine::LookLibrary moon;
        engine::LookLibrary mars;
        moon.LoadFile(folder / "moon.json");
        mars.LoadFile(folder / "mars.json");
        engine::Scene& scene = engine::SceneManager::Active();
        engine::GameObject& root = scene.CreateObject("gallery");
        const int count = LayOut(moon, root, 0.0f) + LayOut(mars, root, 11.0f);
        engine::GameObject& eye = scene.CreateObject("camera");
        eye.transform().position = {10.5f, 13.0f, -4.0f};
        eye.transform().eulerDegrees = {57.0f, 0.0f, 0.0f};
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        camera.fieldOfView = 45.0f;
        engine::Light& light = scene.CreateObject("sun").AddComponent<engine::Light>();
        moon.ApplyEnvironment(light, camera);
        engine::PostEffects& effects = scene.CreateObject("effects").AddComponent<engine::PostEffects>();
        const bool withEffects = state.range(0) != 0;
        effects.bloom.active = effects.chromaticAberration.active = effects.paniniProjection.active =
            withEffects;

        engine::Renderer renderer;
        renderer.Render(1280, 720);  // shaders, targets and meshes made outside the timing
        glFinish();
        for (auto _ : state) {
            renderer.Render(1280, 720);
            glFinish();
        }
        state.counters["looks"] = count;
        state.counters["draws"] = renderer.LastFrame().drawCalls;
        state.counters["triangles"] = renderer.LastFrame().triangles;
        engine::World::Shutdown();
    }
    window.Close();
    SDL_Quit();
}

}  // namespace

BENCHMARK(GalleryFrame)->Arg(1)->Arg(0)->ArgName("effects")->Unit(benchmark::kMillisecond)->UseRealTime();

#endif  // COLONY_BENCH_RENDER
