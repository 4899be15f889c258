#pragma once

#include <functional>
#include <memory>

#include "engine/ui/UiTypes.h"
#include "engine/ui/tween/Sequence.h"
#include "engine/ui/tween/ValueTween.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// Starts and runs the interface's tweens. Each factory starts a tween at once (it first moves on
// the next tick) from the value its target has then; the returned handle refines it. Ticked every
// frame by a TweenRunner it creates among the kept objects (game time, or unscaled time for
// tweens that ask for it). Main thread only.
class Tweens {
public:
    static std::shared_ptr<ValueTween> Alpha(Graphic& graphic, float to, float duration);
    static std::shared_ptr<ValueTween> Alpha(CanvasGroup& group, float to, float duration);
    static std::shared_ptr<ValueTween> Colour(Graphic& graphic, Color to, float duration);
    // The object's scale (x and y; z stays).
    static std::shared_ptr<ValueTween> Scale(GameObject& object, Vec2 to, float duration);
    static std::shared_ptr<ValueTween> Scale(GameObject& object, float to, float duration);
    // Rotation about the viewer's axis, degrees (eulerDegrees.z).
    static std::shared_ptr<ValueTween> Rotation(GameObject& object, float degrees, float duration);
    static std::shared_ptr<ValueTween> AnchoredPosition(RectTransform& rect, Vec2 to, float duration);
    // Any float through a getter and a setter; bound to no target unless SetTarget is called.
    static std::shared_ptr<ValueTween> Float(std::function<float()> get, std::function<void(float)> set,
                                             float to, float duration);
    static std::shared_ptr<Sequence> NewSequence();

    // Runs a tween made by hand (the factories do this themselves).
    static void Play(std::shared_ptr<Tween> tween);
    // Moves every running tween on; the runner calls it once per frame.
    static void Tick(float deltaTime, float unscaledDeltaTime);

    // Stops the tweens bound to the target, completing them first when asked; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static int Kill(const GameObject& target, bool complete = false);
    // The object's own tweens and those of its components.
    static int KillObject(const GameObject& object, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static bool IsTweening(const Component& target);
    static int ActiveCount();

    // Tests: drops every tween without completing it.
    static void Reset();

private:
    static void EnsureRunner();
};

}  // namespace engine::ui
