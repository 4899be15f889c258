/*
 * Keeps a growing column of event entries: each Set appends one below the last and Clear destroys
 * them all. Nothing is replaced in place, so a refresh is a Clear followed by a Set per event.
 */
#include "ui/CalendarUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/VerticalLayout.h"
#include "ui/UiKit.h"

void CalendarUI::Awake() {
    engine::ui::RectTransform& root = UiKit::Place(gameObject(), "Calendar", 16, 72, 168, 190);
    auto& layout = root.gameObject().AddComponent<engine::ui::VerticalLayout>();
    layout.spacing = 4;
    layout.controlChildWidth = true;
    layout.controlChildHeight = true;
    _root = root.gameObject();
}

void CalendarUI::OnDestroy() { Clear(); }

void CalendarUI::Set(EventPanel::Event kind, int turnsAhead, int colonists) {
    // The counter is not reset by Clear, so names stay distinct across refreshes.
    EventPanel& entry = EventPanel::Create(_root ? *_root : gameObject(), "Event " + std::to_string(_made++));
    entry.Set(kind, turnsAhead, colonists);
    _eventPanels.emplace_back(entry);
}

void CalendarUI::Clear() {
    for (const auto& entry : _eventPanels) {
        if (entry) engine::Destroy(entry->gameObject());
    }
    _eventPanels.clear();
}
