#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class MenuManager;
struct Mission;

// One mission button of the missions panel: its name, whether it can be played yet, a mark when it is
// complete and one when its game is saved and unfinished. Tapping it starts (or continues) its mission.
class LevelButton : public engine::Component {
public:
    engine::Ref<MenuManager> manager;
    engine::Ref<engine::ui::Label> text;
    // The mission's place in its set ("01"), when the look has one.
    engine::Ref<engine::ui::Label> numberText;
    engine::Ref<engine::ui::Button> button;
    // Each may be absent.
    engine::Ref<engine::GameObject> completeMarker;
    engine::Ref<engine::GameObject> continueMarker;
    engine::Ref<engine::GameObject> lockMarker;
    // Used when no mission was assigned.
    const Mission* predefinedMission = nullptr;

    const Mission* mission() const { return _mission; }
    void SetMission(const Mission* mission) { _mission = mission; }

    void Select();
    // Playable or locked (a locked button shows its lock).
    void SetAvailableState(bool available);
    void SetCompleteState(bool complete);
    void SetContinueState(bool showContinue);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const Mission* _mission = nullptr;
    engine::Subscription _clicked;
};
