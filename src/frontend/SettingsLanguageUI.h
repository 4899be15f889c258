#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class Toggle;
}  // namespace engine::ui

class SettingsUI;

// One entry of the settings' language list: switching its toggle on asks for its language.
class SettingsLanguageUI : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Ref<SettingsUI> settingsUI;
    engine::Ref<engine::ui::Toggle> toggle;
    int language = 0;

    void OnLanguageToggled(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _changed;
};
