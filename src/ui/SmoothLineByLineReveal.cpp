/*
 * Reveals a label by raising its visible character limit in a routine. StartReveal launches
 * Reveal, whose pauses all go through Wait, so the flag set by SkipReveal ends them early. Each
 * run that isn't stopped ends in Finish, which hides the hint and raises onFinish.
 */
#include "ui/SmoothLineByLineReveal.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/tween/Tweens.h"

void SmoothLineByLineReveal::HideSkipHint() {
    // Hides the hint once only, so a later call can't undo its fade-in. Start calls again in case
    // the hint was assigned after Awake.
    if (_hintHidden || !skipInfoComponent) return;
    _hintHidden = true;
    skipInfoComponent->color.a = 0;
}

void SmoothLineByLineReveal::Start() {
    HideSkipHint();
    if (hideTextAtStart && textComponent) textComponent->maxVisibleCharacters = 0;
    if (autoRunOnStart) StartReveal(autoStartDelay);
}

void SmoothLineByLineReveal::StartReveal(float delay) {
    _skipRequested = false;
    // The earlier routine is stopped first, or two would set the same label's limit.
    _reveal.Stop();
    _reveal = StartRoutine([this, delay] { return Reveal(delay); });
    if (skipInfoComponent && skipDelay > 0) {
        _skipHint.Stop();
        _skipHint = StartRoutine([this] { return FadeInSkipHint(); });
    }
}

void SmoothLineByLineReveal::SkipReveal() {
    // The grace time counts from the start of the reveal, including its initial delay.
    if (engine::Time::GameTime() - _startTime < skipDelay) return;
    if (_finished && rerouteIfFinished.HasSubscribers()) {
        rerouteIfFinished.Raise();
        return;
    }
    _skipRequested = true;
}

engine::Task<> SmoothLineByLineReveal::Wait(float seconds) {
    const double until = engine::Time::GameTime() + seconds;
    co_await engine::WaitUntil([this, until] { return _skipRequested || engine::Time::GameTime() >= until; });
}

engine::Task<> SmoothLineByLineReveal::Reveal(float delay) {
    _finished = false;
    engine::ui::Label* text = textComponent.Get();
    if (!text) {
        // Without a label the reveal still finishes, so listeners of onFinish aren't left waiting.
        Finish();
        co_return;
    }
    // Layout comes first, so that the character and line counts match the current text.
    text->ForceLayout();
    const int total = text->CharacterCount();
    text->maxVisibleCharacters = 0;
    _startTime = engine::Time::GameTime();
    if (delay > 0) co_await Wait(delay);
    int current = 0;
    for (int line = 0; current < total; ++line) {
        // A line past the last one can hold nothing more: the rest shows at once.
        if (_skipRequested || line > text->LineCount()) break;
        // Shows characters up to the end of this line; an empty line shows none and only adds the
        // pause.
        while (current < total && text->CharacterLine(current) <= line) {
            text->maxVisibleCharacters = ++current;
            if (_skipRequested) break;
            co_await Wait(revealSpeed);
        }
        if (_skipRequested) break;
        co_await Wait(delayBetweenLines);
    }
    text->maxVisibleCharacters = -1;
    Finish();
}

engine::Task<> SmoothLineByLineReveal::FadeInSkipHint() {
    co_await engine::Seconds(skipDelay);
    if (engine::ui::Label* hint = skipInfoComponent.Get()) engine::ui::Tweens::Alpha(*hint, 1.0f, 0.5f);
}

void SmoothLineByLineReveal::Finish() {
    _finished = true;
    if (skipInfoComponent) skipInfoComponent->gameObject().SetActive(false);
    // Raised last, so listeners already see Finished() as true.
    onFinish.Raise();
}
