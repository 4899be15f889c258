#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off switch. A tap flips it (a toggle of a group that allows no "all off" stays on); its
// checkmark graphic shows while it is on. onValueChanged listeners run in the order they were
// added with the new value, only when the value really changes and not for silent sets.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    // Shown while on; hidden (tinted transparent) while off.
    Ref<Graphic> graphic;

    bool IsOn() const { return _isOn; }
    // Changes the value and tells the listeners (and the group) when it differs.
    void SetIsOn(bool on);
    // Changes the value without telling the listeners; the group still keeps its rule.
    void SetIsOnWithoutNotify(bool on);

    // Joins a group (nullptr: leaves it). Joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const;

    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace engine::ui
