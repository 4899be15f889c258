#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Label;
class Toggle;
}  // namespace ui
}  // namespace engine

class MenuManager;
struct MissionSet;

// One mission-set tab of the missions panel: switching it on lists the set's missions. A set whose
// required sets are not finished shows a tab that cannot be used.
class MissionCategoryUI : public engine::Component {
public:
    engine::Ref<MenuManager> manager;
    engine::Ref<engine::ui::Label> text;
    engine::Ref<engine::ui::Toggle> toggle;
    // Shown while the set is locked, when the look has one.
    engine::Ref<engine::GameObject> lockMarker;

    const MissionSet* missionSet() const { return _missionSet; }
    void SetMissionSet(const MissionSet* set) { _missionSet = set; }

    void Select(bool value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const MissionSet* _missionSet = nullptr;
    engine::Subscription _changed;
};
