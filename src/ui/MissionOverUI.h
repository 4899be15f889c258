#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Animator;
class CanvasGroup;
class Label;
}  // namespace engine::ui

// One of the five end panels (campaign mission complete with a follow-up, mission complete, mission
// failed, sandbox finished, survivor finished): plays its entrance once, with the map held still and the
// interface taking no input until it has played, and offers the ways out, which the controller hears
// through its events. The sandbox and survivor panels also carry the result labels the controller
// fills, and can go back to idle so the player keeps playing.
class MissionOverUI : public engine::Component {
public:
    enum class Kind {
        CampaignMissionComplete,
        MissionComplete,
        MissionFailed,
        SandboxFinished,
        SurvivalFinished
    };

    // The trigger of the way back to idle (sandbox and survivor panels).
    static constexpr const char* kToIdle = "toIdle";

    Kind kind = Kind::MissionComplete;
    // Switched off from the entrance on (the camera), as a plain component so the panel needs no
    // knowledge of it.
    engine::Ref<engine::Component> scrollManager;
    // The interface's input, off while the entrance plays: by default the canvas group of the panel's
    // canvas (added when it has none).
    engine::Ref<engine::ui::CanvasGroup> graphicRaycaster;
    // Plays the entrance (the state named by the trigger) and the way back to idle.
    engine::Ref<engine::ui::Animator> overAnimator;
    // The length of the entrance clip: the time waited before the finish.
    float overAnimationSeconds = 0.8f;

    // The result labels (sandbox and survivor panels) and the link-to-cloud control.
    engine::Ref<engine::ui::Label> mapSize;
    engine::Ref<engine::ui::Label> turnsCount;
    engine::Ref<engine::ui::Label> colonists;
    engine::Ref<engine::ui::Label> personalBest;
    engine::Ref<engine::ui::Label> previousBest;
    engine::Ref<engine::GameObject> linkToCloud;

    engine::Event<> onFinish;
    engine::Event<> exitPressed;
    engine::Event<> restartPressed;
    engine::Event<> nextMissionPressed;
    engine::Event<> continuePressed;
    engine::Event<> linkToCloudPressed;

    // The trigger name of the panel's entrance.
    static std::string TriggerName(Kind kind);

    void StartOverAnimation();
    // Sandbox and survivor panels: back to idle, so the player keeps playing.
    void GoBackToIdle();
    bool Initiated() const { return _initiated; }
    // The entrance is playing: the interface takes no input.
    bool HoldsInput() const { return _holdsInput; }

protected:
    void Awake() override;
    // A panel hidden or destroyed before its entrance has played gives the interface its input back.
    void OnDisable() override { ReleaseInput(); }

private:
    void BuildAnimator(engine::GameObject& panel);
    void ReleaseInput();
    void SetInput(bool on);

    engine::Ref<engine::ui::Label> _scoreLabel;
    engine::RoutineHandle _entrance;
    bool _initiated = false;
    bool _holdsInput = false;
};
