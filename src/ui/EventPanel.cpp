/*
 * Builds a fixed-size calendar row of turns, icon and amount, then fills it for one kind of event.
 * Set can be called again on the same entry, because each kind writes both the icon and the
 * amount.
 */
#include "ui/EventPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/UiKit.h"

EventPanel& EventPanel::Create(engine::GameObject& parent, const std::string& name) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, 150, 56);
    // States the size to the parent layout, which may control its children's width and height and
    // would otherwise have no preferred size from this object.
    auto& size = rect.gameObject().AddComponent<engine::ui::LayoutElement>();
    size.preferredWidth = 150;
    size.preferredHeight = 56;
    EventPanel& entry = rect.gameObject().AddComponent<EventPanel>();
    entry.turns = UiKit::AddLabel(UiKit::Place(rect.gameObject(), "Turns", 0, 0, 40, 56).gameObject(), "",
                                  UiStyle::kBodySize, UiStyle::kMuted, engine::ui::TextAlign::Right,
                                  engine::ui::TextVAlign::Middle);
    entry.icon = UiKit::AddImage(UiKit::Place(rect.gameObject(), "Icon", 48, 6, 44, 44).gameObject(), "");
    entry.amount = UiKit::AddLabel(UiKit::Place(rect.gameObject(), "Amount", 96, 0, 60, 56).gameObject(), "",
                                   UiStyle::kBodySize, UiStyle::kText, engine::ui::TextAlign::Left,
                                   engine::ui::TextVAlign::Middle);
    return entry;
}

void EventPanel::Set(Event kind, int turnsAhead, int colonists) {
    if (turns) turns->SetText(std::to_string(turnsAhead));
    // The colonist count is used only for arrivals, where 5 reads "+5". The other kinds clear the
    // amount, so a reused entry keeps no old number. A new kind needs its own case, or just the
    // turns would change.
    switch (kind) {
        case Event::TERRAFORMING:
            if (icon) icon->SetSprite(iconTerraforming);
            if (amount) amount->SetText("");
            break;
        case Event::COLONISTS:
            if (icon) icon->SetSprite(iconColonists);
            if (amount) amount->SetText("+" + std::to_string(colonists));
            break;
        case Event::BARTER:
            if (icon) icon->SetSprite(iconBarter);
            if (amount) amount->SetText("");
            break;
    }
}
