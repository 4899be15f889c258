/*
 * Builds a timeline of child tweens and callbacks and plays it by position. The building calls
 * give each item a start time and stretch the total length; playback then turns the sequence's own
 * time into a local time for each child. Items are visited in the order they were added, not by
 * start time. Loop restarts rearm callbacks and child completion.
 */
#include "engine/ui/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

float Length(const std::shared_ptr<Tween>& tween) {
    const float total = tween->TotalDuration();
    if (total < 0) {
        Log::Warning("[Sequence] An endless tween inside a sequence runs only its first loop");
        return tween->LoopDuration();
    }
    return total;
}

}  // namespace

// The child's length is read once, here, so its delay, loops and duration must be set before it is
// added.
void Sequence::Add(Item item) {
    if (item.tween) {
        item.tween->_nested = true;
        const float length = Length(item.tween);
        if (item.tween->TotalDuration() < 0) item.tween->SetLoops(1);
        _duration = std::max(_duration, item.at + length);
    } else {
        _duration = std::max(_duration, item.at);
    }
    _items.push_back(std::move(item));
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (!tween) return *this;
    // Taken before Add moves _duration to the end of the new item; a later Join needs the start.
    _lastStart = _duration;
    Add(Item{_duration, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A pause counts as the last item: after a 1 s tween and a 0.5 s pause, Join starts at 1, not
    // 1.5.
    _lastStart = _duration;
    _duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _lastStart = _duration;
    Add(Item{_duration, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (!tween) return *this;
    Add(Item{_lastStart, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    if (!tween) return *this;
    Add(Item{std::max(0.0f, at), std::move(tween), {}});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Add(Item{std::max(0.0f, at), nullptr, std::move(callback)});
    return *this;
}

void Sequence::Goto(float time, bool reversed) {
    const float shown = reversed ? _duration - time : time;
    // A copy: a callback may append to the sequence or kill it.
    const std::vector<Item> items = _items;
    for (const Item& item : items) {
        if (!IsActive()) return;
        if (item.tween) {
            // A child not yet reached is left alone so that it captures its start values when its
            // turn comes. One already started is held at local time 0 when the timeline is before
            // it, as on a backward run.
            if (shown >= item.at || item.tween->_started)
                item.tween->GotoFromSequence(std::max(0.0f, shown - item.at));
        } else if (!reversed && item.callback && _lastTime < item.at && item.at <= time) {
            // Fires once as the time passes it: a step from 0.4 to 0.6 includes 0.6 but not 0.4.
            item.callback();
        }
    }
    _lastTime = time;
}

void Sequence::OnLoopRestart() {
    // Below zero, so that a callback placed at 0 passes the strict comparison in Goto again.
    _lastTime = -1;
    for (const Item& item : _items) {
        if (item.tween) item.tween->ResetForSequenceLoop();
    }
}

}  // namespace engine::ui
