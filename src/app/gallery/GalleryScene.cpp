#include "app/gallery/GalleryScene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LookAnimator.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "model/GameEnums.h"

namespace {

GalleryScene::View g_view = GalleryScene::View::AllLooks;
std::string g_tileset = "moon";

// A small fixed generator: the gallery must look the same on every run.
struct Dice {
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// A wide stretch of plain ground under and around a block of tiles, in the colour of its tile edges,
// fading into the fog, so the looks sit in a landscape instead of floating in space.
void Surroundings(const engine::LookLibrary& looks, engine::GameObject& parent, float left, float right) {
    std::shared_ptr<engine::Material> material = looks.GetMaterial("edge");
    if (!material) return;
    engine::GameObject& ground = parent.GetScene().CreateObject("Surroundings", &parent);
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({right - left, 0.3f, 80.0f}));
    ground.transform().position = {0.5f * (left + right), -0.62f, 15.0f};
    ground.AddComponent<engine::MeshRenderer>(mesh, std::vector<std::shared_ptr<engine::Material>>{material});
}

engine::LookLibrary LoadLooks(const std::string& name) {
    engine::LookLibrary looks;
    looks.LoadFile(engine::Files::ContentPath() / "looks" / (name + ".json"));
    return looks;
}

engine::GameObject& Place(const engine::LookLibrary& looks, const std::string& key,
                          engine::GameObject& parent, float x, float z, int quarterTurns = 0) {
    engine::GameObject& object = looks.Build(key, &parent);
    object.transform().position = {x, 0.0f, z};
    object.transform().eulerDegrees.y = 90.0f * static_cast<float>(quarterTurns);
    return object;
}

// A ground tile of a random variant and turn, as the map view lays them.
void Ground(const engine::LookLibrary& looks, const std::string& surface, engine::GameObject& parent, float x,
            float z, Dice& dice) {
    const std::vector<std::string> variants = looks.KeysUnder("surface/" + surface + "/");
    if (variants.empty()) return;
    Place(looks, variants[static_cast<std::size_t>(dice.Below(static_cast<int>(variants.size())))], parent, x,
          z, dice.Below(4));
}

// Building names from the keys ("building/<name>/<level>"), the game's own order first.
std::vector<std::string> BuildingNames(const engine::LookLibrary& looks) {
    std::vector<std::string> names;
    using B = MapEnums::Building;
    for (B building : {B::Starship, B::MarsStarship, B::KeplerStarship, B::House, B::Solar, B::Farm,
                       B::Factory, B::Pump, B::Communications, B::Tunnel, B::TerraformLab}) {
        const std::string name = engine::EnumName(building);
        if (looks.Has("building/" + name + "/0")) names.push_back(name);
    }
    for (const std::string& key : looks.Keys()) {
        if (!key.starts_with("building/")) continue;
        const std::string name = key.substr(9, key.find('/', 9) - 9);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

void SetUpCamera(engine::Scene& scene, const engine::LookLibrary& looks, glm::vec3 position, float tilt,
                 float fieldOfView) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainTag);
    cameraObject.transform().position = position;
    cameraObject.transform().eulerDegrees = {tilt, 0.0f, 0.0f};
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.farClip = 120.0f;
    engine::GameObject& sun = scene.CreateObject("Sun");
    engine::Light& light = sun.AddComponent<engine::Light>();
    looks.ApplyEnvironment(light, camera);
    scene.CreateObject("Post Effects").AddComponent<engine::PostEffects>();
}

}  // namespace

void GalleryScene::Configure(View view, std::string tileset) {
    g_view = view;
    g_tileset = std::move(tileset);
}

void GalleryScene::Register() {
    engine::SceneManager::Register(kName, [](engine::Scene& scene) { Build(scene); });
}

int GalleryScene::LayOutTileset(const engine::LookLibrary& looks, engine::GameObject& parent, float left) {
    constexpr int kWidth = 10;
    constexpr int kSurfaceColumns = 4;
    constexpr int kSurfaceLeft = 6;
    constexpr int kRows = 11;
    Dice dice{left > 0.0f ? 977u : 131u};
    std::set<std::pair<int, int>> covered;  // cells whose look brings its own tile
    // Reading order from the far row to the near one.
    auto z = [](int row) { return static_cast<float>(kRows - 1 - row); };
    auto place = [&](const std::string& key, int column, int row, bool ownTile) -> engine::GameObject& {
        if (ownTile) covered.insert({column, row});
        return Place(looks, key, parent, left + static_cast<float>(column), z(row));
    };
    // Buildings: one row per type, its levels side by side.
    const std::vector<std::string> buildings = BuildingNames(looks);
    int row = 0;
    for (const std::string& name : buildings) {
        for (int level = 0; level < 5; ++level) {
            const std::string key = "building/" + name + "/" + std::to_string(level);
            if (looks.Has(key)) place(key, level, row, false);
        }
        ++row;
    }
    int rows = row;
    // Surfaces: every variant in reading order beside the buildings.
    std::size_t index = 0;
    for (const std::string& key : looks.Keys()) {
        if (!key.starts_with("surface/")) continue;
        place(key, kSurfaceLeft + static_cast<int>(index % kSurfaceColumns),
              static_cast<int>(index / kSurfaceColumns), true);
        ++index;
    }
    int next = static_cast<int>((index + kSurfaceColumns - 1) / kSurfaceColumns);
    // The link pieces between relay masts and between tunnel hubs: Right (3) toward the next cell,
    // Left (1) toward the previous one.
    for (const auto& [building, piece] : std::vector<std::pair<std::string, std::string>>{
             {"building/Communications/0", "link/Cable"}, {"building/Tunnel/0", "link/Tunnel"}}) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& node = place(building, kSurfaceLeft + i, next, false);
            if (i < 2) Place(looks, piece, node, 0.0f, 0.0f, 3);
            if (i > 0) Place(looks, piece, node, 0.0f, 0.0f, 1);
        }
        ++next;
    }
    // Placement markers and the effects, caught part-way through.
    int column = kSurfaceLeft;
    for (const char* key :
         {"marker/Allowed", "marker/Prohibited", "effect/Construction", "effect/Demolition"}) {
        if (!looks.Has(key)) continue;
        engine::GameObject& object = place(key, column++, next, false);
        if (auto* animator = object.GetComponent<engine::LookAnimator>()) {
            animator->SetLooping(true);
            animator->Seek(animator->Lifetime() * 0.35f);
        }
    }
    rows = std::max({rows, next + 1, kRows});
    // Plain ground everywhere else, so the block reads as one stretch of land.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            if (covered.count({c, r}) == 0)
                Ground(looks, "Land", parent, left + static_cast<float>(c), z(r), dice);
        }
    }
    return kWidth;
}

void GalleryScene::LayOutColony(const engine::LookLibrary& looks, engine::GameObject& parent, bool mars) {
    // A small settlement: a starship at the heart, houses and farms on watered land near water,
    // solar fields, a factory and a pump, all tied together by cables and tunnels.
    static const char* const kMap[] = {
        "RRWWWLLMMR", "RlWWllLLMR", "llWlllLXLL", "LLllLLLXXL",
        "LLLLLLLLLL", "LLLLLLLLLL", "RLLLLLLLLR", "RRLLLLLLRR",
    };
    // Building letters: S starship, H house, P solar, F farm, A factory, U pump, c relay mast,
    // t tunnel hub, T terraforming lab. The first line is the far edge.
    static const char* const kBuildings[] = {
        "..U.......", ".F..FF..A.", "FF.FFc.cA.", "..HHcccP..",
        ".HHSccPPP.", "..Ht.tcPP.", "..ttTt....", "..........",
    };
    using S = MapEnums::Surface;
    using B = MapEnums::Building;
    using engine::EnumName;
    const std::map<char, std::string> surfaces = {
        {'L', EnumName(S::Land)}, {'l', EnumName(S::Land) + "/watered"}, {'X', EnumName(S::Wasteland)},
        {'R', EnumName(S::Rock)}, {'M', EnumName(S::Minerals)},          {'W', EnumName(S::Water)}};
    const std::map<char, std::string> names = {{'S', EnumName(mars ? B::MarsStarship : B::Starship)},
                                               {'H', EnumName(B::House)},
                                               {'P', EnumName(B::Solar)},
                                               {'F', EnumName(B::Farm)},
                                               {'A', EnumName(B::Factory)},
                                               {'U', EnumName(B::Pump)},
                                               {'c', EnumName(B::Communications)},
                                               {'t', EnumName(B::Tunnel)},
                                               {'T', EnumName(B::TerraformLab)}};
    const int rows = 8;
    const int columns = 10;
    Dice dice{2024u};
    auto at = [&](int r, int c) -> char {
        if (r < 0 || r >= rows || c < 0 || c >= columns) return '.';
        return kBuildings[rows - 1 - r][c];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const char surface = kMap[rows - 1 - r][c];
            Ground(looks, surfaces.at(surface), parent, static_cast<float>(c), static_cast<float>(r), dice);
            const char building = at(r, c);
            if (building == '.') continue;
            // Levels grow with same-type neighbours, as in the game.
            int same = 0;
            const int steps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
            for (const auto& step : steps) same += at(r + step[0], c + step[1]) == building ? 1 : 0;
            engine::GameObject& object =
                Place(looks, "building/" + names.at(building) + "/" + std::to_string(std::min(same, 4)),
                      parent, static_cast<float>(c), static_cast<float>(r));
            // Links toward connected neighbours: Down 0, Left 1, Up 2, Right 3.
            const bool carries = building == 'c' || building == 't';
            for (int d = 0; d < 4; ++d) {
                const char other = at(r + steps[d][0], c + steps[d][1]);
                if (other == '.' || other == 'F' || building == 'F') continue;
                if (!carries && other != 'c' && other != 't') continue;
                const bool tunnel =
                    (building == 't') || (other == 't' && !carries) || (building == 't' && other == 't');
                Place(looks, tunnel ? "link/Tunnel" : "link/Cable", object, 0.0f, 0.0f, d);
            }
        }
    }
    // The land goes on beyond the colony.
    for (int r = -4; r < rows + 5; ++r) {
        for (int c = -6; c < columns + 6; ++c) {
            if (r >= 0 && r < rows && c >= 0 && c < columns) continue;
            const int roll = dice.Below(10);
            const std::string surface = EnumName(roll < 6   ? S::Land
                                                 : roll < 8 ? S::Wasteland
                                                 : roll < 9 ? S::Rock
                                                            : S::Minerals);
            Ground(looks, surface, parent, static_cast<float>(c), static_cast<float>(r), dice);
        }
    }
    // Work in progress: a house going up, a rock being cleared.
    for (const auto& [key, cell] : std::vector<std::pair<std::string, glm::vec2>>{
             {"effect/Construction", {6.0f, 2.0f}}, {"effect/Demolition", {1.0f, 1.0f}}}) {
        engine::GameObject& effect = Place(looks, key, parent, cell.x, cell.y);
        if (auto* animator = effect.GetComponent<engine::LookAnimator>()) {
            animator->SetLooping(true);
            animator->Seek(animator->Lifetime() * 0.3f);
        }
    }
    Place(looks, "marker/Allowed", parent, 5.0f, 6.0f);
}

void GalleryScene::BuildColonyView(engine::Scene& scene, const std::string& tileset) {
    engine::GameObject& root = scene.CreateObject("Gallery");
    const engine::LookLibrary looks = LoadLooks(tileset);
    LayOutColony(looks, root, tileset == "mars");
    SetUpCamera(scene, looks, {4.5f, 7.0f, -1.1f}, 56.0f, 42.0f);
}

void GalleryScene::Build(engine::Scene& scene) {
    if (g_view == View::Colony) {
        BuildColonyView(scene, g_tileset);
        return;
    }
    engine::GameObject& root = scene.CreateObject("Gallery");
    const engine::LookLibrary moon = LoadLooks("moon");
    const engine::LookLibrary mars = LoadLooks("mars");
    const int width = LayOutTileset(moon, root, 0.0f);
    LayOutTileset(mars, root, static_cast<float>(width) + 0.5f);
    const float seam = static_cast<float>(width) - 0.25f;
    Surroundings(moon, root, -40.0f, seam);
    Surroundings(mars, root, seam, 60.0f);
    // Centred on the seam, in the Moon's light for the whole gallery; Mars reads by its own colours.
    SetUpCamera(scene, moon, {seam, 13.6f, -5.9f}, 57.0f, 46.0f);
}
