#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
}

// One of the five end panels (campaign mission complete with a follow-up, mission complete, mission
// failed, sandbox finished, survivor finished): plays its entrance once, with the map held still, and
// offers the ways out, which the controller hears through its events. The sandbox and survivor panels
// also carry the result labels the controller fills.
class MissionOverUI : public engine::Component {
public:
    enum class Kind {
        CampaignMissionComplete,
        MissionComplete,
        MissionFailed,
        SandboxFinished,
        SurvivalFinished
    };

    Kind kind = Kind::MissionComplete;
    // Switched off from the entrance on (the camera), as a plain component so the panel needs no
    // knowledge of it.
    engine::Ref<engine::Component> scrollManager;
    float overAnimationSeconds = 0.6f;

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

protected:
    void Awake() override;

private:
    bool _initiated = false;
};
