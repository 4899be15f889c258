// The map view's placement ghosts: the building being placed, the cells a terraforming shape covers,
// their markers, the mineral cost tag and the kind icons.
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Surface.h"
#include "ui/Fantomizer.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"
#include "ui/TerraformingIcon.h"
#include "ui/UiKit.h"

namespace {

// Every renderer of the object and below.
void CollectRenderers(engine::GameObject& object, std::vector<engine::Ref<engine::MeshRenderer>>& out) {
    for (engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>())
        out.emplace_back(renderer);
    for (engine::GameObject* child : object.Children()) CollectRenderers(*child, out);
}

// A board in the map: a world-space canvas of the size (its own units) under the parent.
engine::GameObject& Board(engine::GameObject& parent, const std::string& name, glm::vec3 point,
                          glm::vec3 angles, float width, float height, float worldPerUnit) {
    engine::GameObject& object = parent.GetScene().CreateObject(name, &parent);
    object.transform().position = point;
    object.transform().eulerDegrees = angles;
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {width, height};
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    canvas.worldUnitsPerUnit = worldPerUnit;
    canvas.sortingOrder = -10;
    return object;
}

}  // namespace

engine::GameObject* MapUI::BuildGhost(const std::string& key, int row, int col, int quarterTurns) {
    engine::GameObject* ghost = CreateLook(key, gameObject(), OffsetForTile(row, col));
    if (!ghost) return nullptr;
    ghost->SetName("Ghost [" + std::to_string(row) + ", " + std::to_string(col) + "] " + key);
    ghost->transform().eulerDegrees.y = 90.0f * static_cast<float>(quarterTurns);
    MapObject& object = ghost->AddComponent<MapObject>();
    object.row = row;
    object.col = col;
    object.look = key;
    object.quarterTurns = quarterTurns;
    return ghost;
}

void MapUI::Paint(engine::GameObject& ghost, bool allowed) {
    MapObject* object = ghost.GetComponent<MapObject>();
    if (!object) return;
    Fantomizer& fantomizer = ghost.AddComponent<Fantomizer>();
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    // A building's ghost is see-through in the colour of the answer; a terraformed cell keeps its
    // own look, so the player sees the land to come, and its marker gives the answer.
    if (object->isBuilding()) CollectRenderers(ghost, renderers);
    fantomizer.Configure(std::move(renderers), {}, _ghostAllowed, _ghostProhibited, _selected);
    object->fantomizer = fantomizer;
    if (allowed) {
        fantomizer.SetAllowed();
    } else {
        fantomizer.SetProhibited();
    }
}

void MapUI::KeepFantom(int row, int col, engine::GameObject& ghost) {
    engine::Ref<MapObject>& slot = _fantoms[{col, row}];
    // One ghost a cell: a second one replaces the first instead of leaving it on the map for good.
    if (MapObject* old = slot.Get();
        old && old->gameObject().IsDestroying() == false && &old->gameObject() != &ghost)
        engine::Destroy(old->gameObject());
    slot = ghost.GetComponent<MapObject>();
}

void MapUI::ShowFantom(int row, int col, bool allowed, Map::Building building) {
    HideFantom();
    if (!_catalogue || !_game) return;
    const auto look = _catalogue->PrefabForBuilding(RunningMission(), building, 0);
    if (!look.prefab) {
        engine::Log::Error("[MapUI] No look for a ghost of " + engine::EnumName(building));
        return;
    }
    engine::GameObject* ghost = BuildGhost(*look.prefab, row, col, 0);
    if (!ghost) return;
    ghost->GetComponent<MapObject>()->buildingRef = look.record;
    if (building == Map::Building::Communications || building == Map::Building::Tunnel) {
        const Game::Communications our =
            building == Map::Building::Tunnel ? Game::Communications::Tunnels : Game::Communications::Cables;
        // Unlike a placed link, the ghost shows its pieces toward fields too.
        for (const Link& link : GetAdjacentCommunications(_game->GetMap(), row, col, our)) {
            const glm::ivec2 step = Offset(link.direction);
            MakeLinkPiece(*ghost, glm::vec3(0.0f), link.direction, link.kind, false, row, col);
            MakeLinkPiece(*ghost, glm::vec3(static_cast<float>(step.x), 0.0f, static_cast<float>(step.y)),
                          Opposite(link.direction), link.kind, false, row, col);
        }
    }
    Paint(*ghost, allowed);
    KeepFantom(row, col, *ghost);
    CreateLook(allowed ? "marker/Allowed" : "marker/Prohibited", *ghost, glm::vec3(0.0f));
    if (!allowed || !look.record) return;
    for (const Game::Amount& amount : look.record->info.construction) {
        if (amount.resource != Game::Resource::Mineral) continue;
        if (amount.amount < 0)
            AddCostTag(*ghost, std::abs(_game->GetConstructionMineralsPrice(row, col, building)));
        break;
    }
}

void MapUI::ShowFantom(int row, int col, Map::Surface s, Game::Terraforming t, bool isProhibited,
                       bool potentiallyWatered) {
    if (!InRange(row, col) || !_catalogue) return;
    const Map& map = _game->GetMap();
    bool w = false;
    if (s == Map::Surface::Land) {
        w = potentiallyWatered ? map.IsWateredAdvanced(row, col) != Map::WaterProvided::SuppressedByFactory
                               : map.IsWatered(row, col);
    }
    const Surface::Condition condition = w ? Surface::Condition::Watered : Surface::Condition::None;
    MapObject* tile = GetMapSurface(row, col);
    engine::GameObject* ghost = nullptr;
    if (isProhibited) {
        // A fresh look of what is there now: each such request draws ("surface pref").
        const auto look = _catalogue->PrefabForSurface(RunningMission(), map.GetSurface(row, col), condition);
        if (look.prefab) ghost = BuildGhost(*look.prefab, row, col, 0);
        if (ghost) ghost->GetComponent<MapObject>()->surfaceRef = look.record;
    } else if (tile && tile->watered == w && tile->surfaceRef && tile->surfaceRef->id == s) {
        // The cell keeps its look: a copy of its own tile, turned as it is, and no draw.
        ghost = BuildGhost(tile->look, row, col, tile->quarterTurns);
        if (ghost) ghost->GetComponent<MapObject>()->surfaceRef = tile->surfaceRef;
    } else {
        const auto look = _catalogue->PrefabForSurface(RunningMission(), s, condition);
        if (look.prefab) ghost = BuildGhost(*look.prefab, row, col, 0);
        if (ghost) ghost->GetComponent<MapObject>()->surfaceRef = look.record;
    }
    // A missing look is a content error: the cell then shows no ghost and keeps its own tile.
    if (!ghost) return;
    MapObject& object = *ghost->GetComponent<MapObject>();
    object.watered = w;
    Paint(*ghost, !isProhibited);
    // The ghost stands in for the tile until the preview ends.
    if (tile) tile->gameObject().SetActive(false);
    CreateLook(isProhibited ? "marker/Prohibited" : "marker/Allowed", *ghost, glm::vec3(0.0f));
    if (t != Game::Terraforming::Empty) AddKindIcon(*ghost, t);
    KeepFantom(row, col, *ghost);
}

void MapUI::HideFantom() {
    for (auto& [cell, ghost] : _fantoms) {
        if (MapObject* tile = GetMapSurface(cell.second, cell.first)) tile->gameObject().SetActive(true);
        if (ghost) engine::Destroy(ghost->gameObject());
    }
    _fantoms.clear();
}

bool MapUI::IsFantomPresent(int row, int col) const { return FantomAt(row, col) != nullptr; }

MapObject* MapUI::FantomAt(int row, int col) const {
    auto found = _fantoms.find({col, row});
    if (found == _fantoms.end()) return nullptr;
    MapObject* ghost = found->second.Get();
    return ghost && !ghost->gameObject().IsDestroying() ? ghost : nullptr;
}

void MapUI::AddCostTag(engine::GameObject& ghost, int price) {
    // A small tag in front of the cell, facing the camera: the minerals icon and the price.
    engine::GameObject& tag =
        Board(ghost, "Cost Tag", {0.0f, 0.05f, -0.42f}, {cameraTilt, 0.0f, 0.0f}, 150.0f, 60.0f, 0.005f);
    auto& back = UiKit::AddImage(tag, UiStyle::kPanelSprite, engine::ui::Color::White(), true);
    back.raycastTarget = false;
    engine::GameObject& icon = UiKit::Place(tag, "Icon", 8, 6, 48, 48).gameObject();
    UiKit::AddImage(icon, "res_minerals").raycastTarget = false;
    engine::GameObject& text = UiKit::Place(tag, "Price", 58, 0, 86, 60).gameObject();
    UiKit::AddLabel(text, std::to_string(price), 38, UiStyle::kText, engine::ui::TextAlign::Left,
                    engine::ui::TextVAlign::Middle);
}

void MapUI::AddKindIcon(engine::GameObject& ghost, Game::Terraforming kind) {
    // Lying on the ground over the cell, like a decal.
    engine::GameObject& holder =
        Board(ghost, "Terraforming Icon", {0.0f, 0.06f, 0.0f},
              {90.0f, -ghost.transform().eulerDegrees.y, 0.0f}, 100.0f, 100.0f, 0.0048f);
    auto& image =
        UiKit::AddImage(UiKit::Fill(holder, "Image").gameObject(), TerraformingIcon::SpriteName(kind));
    image.preserveAspect = true;
    image.raycastTarget = false;
}
