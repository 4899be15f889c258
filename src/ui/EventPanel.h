#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One entry of the calendar: how many turns ahead an event is, its kind's icon and, for arriving
// colonists, their number.
class EventPanel : public engine::Component {
public:
    enum class Event { TERRAFORMING = 0, COLONISTS = 1, BARTER = 2 };

    engine::Ref<engine::ui::Label> turns;
    engine::Ref<engine::ui::Label> amount;
    engine::Ref<engine::ui::Image> icon;
    std::string iconTerraforming = "terraforming";
    std::string iconColonists = "res_workers";
    std::string iconBarter = "res_minerals";

    // The entry template: an icon, the turns ahead and the count.
    static EventPanel& Create(engine::GameObject& parent, const std::string& name);

    void Set(Event kind, int turnsAhead, int colonists);
};
