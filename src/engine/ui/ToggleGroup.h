#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {

class Toggle;

// A set of toggles of which at most one is on (radio buttons). Unless allowSwitchOff, one is
// always on: tapping the one that is on keeps it on, and an enabled group with none on turns its
// first toggle on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (telling their listeners when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void SetAllTogglesOff(bool notify = true);
    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    // Puts the rule back in force: with allowSwitchOff off and none on, the first goes on.
    void EnsureValidState();

protected:
    void Start() override;
    void OnEnable() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
