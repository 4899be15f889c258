#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/tween/Tween.h"

namespace engine::ui {

// Tweens, pauses and callbacks on one timeline, run as one tween: appended items follow each
// other, joined ones start with the item before, inserted ones at a given time. Looping restarts
// the whole timeline, callbacks included (an endless spinner is a callback and an interval).
class Sequence : public Tween {
public:
    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Starts with the item appended last.
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float at, std::shared_ptr<Tween> tween);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    float LoopDuration() const override { return _duration; }

protected:
    void Goto(float time, bool reversed) override;
    void OnLoopRestart() override;

private:
    struct Item {
        float at = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };
    void Add(Item item);

    std::vector<Item> _items;
    float _duration = 0;
    float _lastStart = 0;  // where the item appended last began
    float _lastTime = -1;  // timeline position shown last in this loop; -1 before its start
};

}  // namespace engine::ui
