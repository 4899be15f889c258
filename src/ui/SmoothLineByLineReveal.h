#pragma once

#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
}

// A text revealed a character at a time, pausing after each line (tutorial and story texts). A tap
// (SkipReveal) completes it at once, after a grace time in which a hint that taps skip fades in.
// Times are scaled game time, in seconds.
class SmoothLineByLineReveal : public engine::Component {
public:
    engine::Ref<engine::ui::Label> textComponent;
    engine::Ref<engine::ui::Label> skipInfoComponent;
    float delayBetweenLines = 0.5f;
    float revealSpeed = 0.05f;
    bool hideTextAtStart = false;
    bool autoRunOnStart = false;
    float autoStartDelay = 0;
    float skipDelay = 0;
    // Raised once the whole text shows.
    engine::Event<> onFinish;
    // Raised instead of a skip once the text is complete, when anyone listens.
    engine::Event<> rerouteIfFinished;

    void StartReveal(float delay);
    void SkipReveal();
    bool Finished() const { return _finished; }
    bool Revealing() const { return _reveal.IsRunning(); }

protected:
    void Awake() override { HideSkipHint(); }
    void Start() override;

private:
    engine::Task<> Reveal(float delay);
    engine::Task<> FadeInSkipHint();
    // Waits the seconds of game time, or less once a skip was asked for.
    engine::Task<> Wait(float seconds);
    void Finish();
    void HideSkipHint();

    engine::RoutineHandle _reveal;
    engine::RoutineHandle _skipHint;
    double _startTime = 0;
    bool _skipRequested = false;
    bool _finished = false;
    bool _hintHidden = false;
};
