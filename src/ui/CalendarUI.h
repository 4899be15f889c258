#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/EventPanel.h"

// The calendar strip of the game screen: what comes in the next three turns (terraforming offers,
// arriving colonists, barter days), in the order the controller adds them.
class CalendarUI : public engine::Component {
public:
    void Set(EventPanel::Event kind, int turnsAhead, int colonists);
    void Clear();

    const std::vector<engine::Ref<EventPanel>>& EventPanels() const { return _eventPanels; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<EventPanel>> _eventPanels;
    int _made = 0;
};
