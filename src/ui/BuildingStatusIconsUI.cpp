/*
 * Builds a world-space board of status icons and shows the subset that matches a list of reasons.
 * Create makes all the icons up front and hides them; Setup then only switches them on and off and
 * resizes the grid cells, so no objects are made when a building's state changes. One table fixes
 * the sprites, the names and the order, and the queries read the result back from the active flags
 * instead of a separate list.
 */
#include "ui/BuildingStatusIconsUI.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayout.h"
#include "ui/UiKit.h"

namespace {

using Reasons = BuildingStatusIconsUI::Reasons;

// The cluster's icons in their order on the board, with their sprites and object names.
struct IconSpec {
    Reasons reason;
    const char* sprite;
    const char* name;
};
// Row order is the order the icons are created in, and Create pairs each row with a handle by
// position. A new reason needs a row here, a larger count, a slot in Create and a case in Icon.
constexpr IconSpec kIcons[BuildingStatusIconsUI::kReasonCount] = {
    {Reasons::NoCommunications, "status_no_link", "No Communications"},
    {Reasons::NoTunnels, "status_no_tunnel", "No Tunnels"},
    {Reasons::NoWater, "status_no_water", "No Water"},
    {Reasons::NoWorkers, "status_no_workers", "No Workers"},
    {Reasons::NoEnergy, "status_no_energy", "No Energy"},
    {Reasons::SwitchedOff, "status_switched_off", "Switched Off"},
};

}  // namespace

BuildingStatusIconsUI& BuildingStatusIconsUI::Create(engine::GameObject& parent, glm::vec3 point,
                                                     float cameraTilt) {
    engine::GameObject& object = parent.GetScene().CreateObject("Status Icons", &parent);
    object.transform().position = point;
    object.transform().eulerDegrees = {cameraTilt, 0.0f, 0.0f};
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {kSide, kSide};
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    // 0.5 / 100 makes one board unit 0.005 world units, so the board spans half a world unit.
    canvas.worldUnitsPerUnit = kWorldSide / kSide;
    // Under the game screen's panels, which are drawn later.
    canvas.sortingOrder = -10;
    auto& grid = object.AddComponent<engine::ui::GridLayout>();
    grid.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::ui::LayoutGroup::Alignment::MiddleCenter;
    auto& cluster = object.AddComponent<BuildingStatusIconsUI>();
    cluster.gridLayoutGroup = grid;
    // Must list the handles in the same order as the table, otherwise a reason would light another
    // reason's icon.
    engine::Ref<engine::GameObject>* slots[kReasonCount] = {
        &cluster.iconNoCommunications, &cluster.iconNoTunnels, &cluster.iconNoWater,
        &cluster.iconNoWorkers,        &cluster.iconNoEnergy,  &cluster.iconSwitchedOff};
    for (int i = 0; i < kReasonCount; ++i) {
        engine::GameObject& icon = UiKit::Child(object, kIcons[i].name, kSide, kSide).gameObject();
        auto& image = UiKit::AddImage(icon, kIcons[i].sprite);
        image.preserveAspect = true;
        // The map behind stays tappable.
        image.raycastTarget = false;
        *slots[i] = icon;
    }
    cluster.Clear();
    return cluster;
}

// Gives null for an unset handle or a value outside the enum, so callers test the result before
// using it.
engine::GameObject* BuildingStatusIconsUI::Icon(Reasons reason) const {
    switch (reason) {
        case Reasons::NoCommunications:
            return iconNoCommunications.Get();
        case Reasons::NoTunnels:
            return iconNoTunnels.Get();
        case Reasons::NoWater:
            return iconNoWater.Get();
        case Reasons::NoWorkers:
            return iconNoWorkers.Get();
        case Reasons::NoEnergy:
            return iconNoEnergy.Get();
        case Reasons::SwitchedOff:
            return iconSwitchedOff.Get();
    }
    return nullptr;
}

void BuildingStatusIconsUI::Clear() {
    for (const IconSpec& spec : kIcons) {
        if (engine::GameObject* icon = Icon(spec.reason)) icon->SetActive(false);
    }
}

void BuildingStatusIconsUI::Setup(std::vector<Reasons>& reasons) {
    // The loop below only switches icons on, so those of the previous call have to go first. An
    // empty list therefore leaves the board blank.
    Clear();
    // This edits the caller's list, and has to happen before the size is chosen. Switched Off with
    // No Water shrinks to one reason and gets a full 100 by 100 cell; No Water with No Energy
    // stays at two and gets 50 by 50 cells. Each reason should appear once, because the size
    // follows the list's length and not the icons lit.
    if (reasons.size() > 1) std::erase(reasons, Reasons::SwitchedOff);
    const glm::vec2 share = reasons.size() < 2 ? sizeIfSingle : sizeIfMoreThenOne;
    if (gridLayoutGroup) gridLayoutGroup->cellSize = {share.x * kSide, share.y * kSide};
    for (Reasons reason : reasons) {
        if (engine::GameObject* icon = Icon(reason)) icon->SetActive(true);
    }
}

std::vector<BuildingStatusIconsUI::Reasons> BuildingStatusIconsUI::ShownIcons() const {
    std::vector<Reasons> shown;
    for (const IconSpec& spec : kIcons) {
        const engine::GameObject* icon = Icon(spec.reason);
        // Reads the icon's own flag, so hiding a parent does not change the answer.
        if (icon && icon->ActiveSelf()) shown.push_back(spec.reason);
    }
    return shown;
}

glm::vec2 BuildingStatusIconsUI::IconSize() const {
    if (!gridLayoutGroup) return {0.0f, 0.0f};
    return {gridLayoutGroup->cellSize.x, gridLayoutGroup->cellSize.y};
}
