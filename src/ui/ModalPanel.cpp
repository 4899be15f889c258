/*
 * Builds a modal frame by adding the shade to the parent first and the panel second, then
 * replacing the panel's 0, 0 placement with an anchor at the parent's centre.
 */
#include "ui/ModalPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

engine::GameObject& ModalPanel::Create(engine::GameObject& parent, const std::string& name,
                                       const std::string& title, float width, float height) {
    UiKit::Shade(parent);
    engine::GameObject& panel = UiKit::Panel(parent, name, title, 0, 0, width, height);
    engine::ui::RectTransform& rect = *engine::ui::RectTransform::Of(panel);
    rect.AnchorAt({0.5f, 0.5f});
    rect.anchoredPosition = {0, 0};
    return panel;
}
