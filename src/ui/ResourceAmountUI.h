#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// A resource icon with an amount beside it: one price or trade row of the barter and lab panels.
class ResourceAmountUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> resourceImage;
    engine::Ref<engine::ui::Label> amountText;

    // An icon of `iconSize` and its amount after it, `width` wide in all, under the parent.
    static ResourceAmountUI& Create(engine::GameObject& parent, const std::string& name, float iconSize,
                                    float width, engine::ui::Color textColor);

    void Set(const std::string& icon, const std::string& amount);
};
