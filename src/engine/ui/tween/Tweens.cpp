/*
 * Builds tweens and moves them on from one shared list. A factory makes a ValueTween from two
 * closures, one that stores the start value and one that writes the blend between start and goal,
 * and Play puts it in the list and sees that a runner exists. Tick advances the list, and Tick and
 * Kill then drop entries that have ended or now belong to a sequence. Tweens are matched to a
 * target by address, so starting and killing must use the same address for the same thing.
 */
#include "engine/ui/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tween/TweenRunner.h"

namespace engine::ui {

namespace {

// Built on first use, so a tween started while other statics are being set up still finds a list.
std::vector<std::shared_ptr<Tween>>& Running() {
    static std::vector<std::shared_ptr<Tween>> running;
    return running;
}

Ref<TweenRunner>& Runner() {
    static Ref<TweenRunner> runner;
    return runner;
}

// Taking a Component& converts every derived type to its base first. The address stored for a
// Graphic is then the one Kill(const Component&) looks up, even if the class has several bases.
const void* Id(const Component& component) { return static_cast<const void*>(&component); }

// The id is what Kill and IsTweening compare; the target itself only supplies the life token. Both
// are set before Play, so the tween is never in the list unbound.
template <class T>
std::shared_ptr<ValueTween> Start(T& target, const void* id, float duration, std::function<void()> capture,
                                  std::function<void(float)> apply) {
    auto tween = std::make_shared<ValueTween>(duration, std::move(capture), std::move(apply));
    tween->SetTarget(id, target.LifeToken());
    Tweens::Play(tween);
    return tween;
}

// A tween of one float field of the target, from where it stands when the tween starts.
template <class T>
std::shared_ptr<ValueTween> StartFloat(T& target, const void* id, float* value, float to, float duration) {
    // The start value sits in a shared cell because each closure copies what it captures: what the
    // first one writes must be seen by the second. From 0.2 to 1, progress 0.5 writes 0.2 + 0.8 *
    // 0.5 = 0.6.
    auto from = std::make_shared<float>(0.0f);
    return Start(
        target, id, duration, [=] { *from = *value; }, [=](float t) { *value = *from + (to - *from) * t; });
}

}  // namespace

void Tweens::EnsureRunner() {
    if (Runner()) return;
    GameObject& holder = SceneManager::Kept().CreateObject("Tweens");
    Runner() = Ref<TweenRunner>(holder.AddComponent<TweenRunner>());
}

void Tweens::Play(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    EnsureRunner();
    // There is no check for duplicates, so hand a tween in once: two entries would advance it
    // twice per tick.
    Running().push_back(std::move(tween));
}

std::shared_ptr<ValueTween> Tweens::Alpha(Graphic& graphic, float to, float duration) {
    return StartFloat(graphic, Id(graphic), &graphic.color.a, to, duration);
}

std::shared_ptr<ValueTween> Tweens::Alpha(CanvasGroup& group, float to, float duration) {
    return StartFloat(group, Id(group), &group.alpha, to, duration);
}

std::shared_ptr<ValueTween> Tweens::Colour(Graphic& graphic, Color to, float duration) {
    auto from = std::make_shared<Color>();
    Graphic* g = &graphic;
    return Start(
        graphic, Id(graphic), duration, [=] { *from = g->color; },
        [=](float t) { g->color = Color::Lerp(*from, to, t); });
}

std::shared_ptr<ValueTween> Tweens::Scale(GameObject& object, Vec2 to, float duration) {
    auto from = std::make_shared<Vec2>();
    GameObject* o = &object;
    return Start(
        object, &object, duration,
        [=] {
            *from = {o->transform().scale.x, o->transform().scale.y};
        },
        [=](float t) {
            const Vec2 v = Vec2::Lerp(*from, to, t);
            o->transform().scale.x = v.x;
            o->transform().scale.y = v.y;
        });
}

std::shared_ptr<ValueTween> Tweens::Scale(GameObject& object, float to, float duration) {
    return Scale(object, Vec2{to, to}, duration);
}

std::shared_ptr<ValueTween> Tweens::Rotation(GameObject& object, float degrees, float duration) {
    // A plain blend of the number, not the shorter way round: from 350 to 10 it passes 180 at half
    // progress.
    return StartFloat(object, &object, &object.transform().eulerDegrees.z, degrees, duration);
}

std::shared_ptr<ValueTween> Tweens::AnchoredPosition(RectTransform& rect, Vec2 to, float duration) {
    auto from = std::make_shared<Vec2>();
    RectTransform* r = &rect;
    return Start(
        rect, Id(rect), duration, [=] { *from = r->anchoredPosition; },
        [=](float t) { r->anchoredPosition = Vec2::Lerp(*from, to, t); });
}

std::shared_ptr<ValueTween> Tweens::Float(std::function<float()> get, std::function<void(float)> set,
                                          float to, float duration) {
    // With no getter the tween starts from 0; with no setter it runs its time and writes nothing.
    // As it has no target at first, Kill by target cannot find it, but KillAll does.
    auto from = std::make_shared<float>(0.0f);
    auto tween = std::make_shared<ValueTween>(
        duration, [=] { *from = get ? get() : 0.0f; },
        [=](float t) {
            if (set) set(*from + (to - *from) * t);
        });
    Play(tween);
    return tween;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // Linear, so that the sequence puts no curve of its own over the easing of its tweens. It is
    // played while still empty; the caller fills it through the returned handle.
    sequence->SetEase(Ease::Linear);
    Play(sequence);
    return sequence;
}

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
    // A copy: callbacks may start and kill tweens while they run.
    const std::vector<std::shared_ptr<Tween>> now = Running();
    for (const auto& tween : now) {
        // Checked as each tween is reached, so one killed by an earlier callback in this tick is
        // skipped. Nested tweens are left to their sequence; advancing them here too would move
        // them twice.
        if (tween->IsNested() || !tween->IsActive()) continue;
        tween->Advance(tween->IsUnscaled() ? unscaledDeltaTime : deltaTime);
    }
    // Factories list a tween before the caller can add it to a sequence, so nested ones are
    // dropped here along with the ended ones.
    std::erase_if(Running(), [](const auto& tween) { return tween->IsNested() || !tween->IsActive(); });
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Completing a tween may run callbacks that change the list, hence the copy. A tween that such
    // a callback starts on the same target is not in the copy and keeps running.
    const std::vector<std::shared_ptr<Tween>> now = Running();
    for (const auto& tween : now) {
        if (tween->IsNested() || !tween->IsActive() || tween->Target() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    std::erase_if(Running(), [](const auto& tween) { return tween->IsNested() || !tween->IsActive(); });
    return killed;
}

int Tweens::Kill(const Component& target, bool complete) { return Kill(Id(target), complete); }

int Tweens::Kill(const GameObject& target, bool complete) {
    return Kill(static_cast<const void*>(&target), complete);
}

// Scale and rotation tweens are bound to the object's address, alpha, colour and position tweens
// to a component's, so both are searched. One scale tween and one alpha tween on its graphic give
// 2.
int Tweens::KillObject(const GameObject& object, bool complete) {
    int killed = Kill(object, complete);
    for (const Component* component : object.GetComponents<Component>()) killed += Kill(*component, complete);
    return killed;
}

void Tweens::KillAll(bool complete) {
    const std::vector<std::shared_ptr<Tween>> now = Running();
    for (const auto& tween : now) {
        if (!tween->IsNested()) tween->Kill(complete);
    }
    // Also drops tweens that callbacks started during the loop.
    Running().clear();
}

// A tween that has ended but still waits in the list for the next clean-up does not count.
bool Tweens::IsTweening(const void* target) {
    return std::any_of(Running().begin(), Running().end(), [target](const auto& tween) {
        return !tween->IsNested() && tween->IsActive() && tween->Target() == target;
    });
}

bool Tweens::IsTweening(const Component& target) { return IsTweening(Id(target)); }

int Tweens::ActiveCount() {
    return static_cast<int>(std::count_if(Running().begin(), Running().end(), [](const auto& tween) {
        return !tween->IsNested() && tween->IsActive();
    }));
}

// Handles held elsewhere keep their tweens alive, but nothing ticks them any more.
void Tweens::Reset() { Running().clear(); }

}  // namespace engine::ui
