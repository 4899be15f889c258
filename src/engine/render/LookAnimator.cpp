/*
 * Keeps an elapsed time and sets each tracked child's transform and opacity from it. Apply
 * computes every value from the track's start values, not from the last frame, so Seek can jump
 * either way and nothing drifts.
 */
#include "engine/render/LookAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LookAnimator::Seek(float seconds) {
    _elapsed = std::clamp(seconds, 0.0f, _lifetime);
    Apply();
}

void LookAnimator::Update() {
    _elapsed += Time::DeltaTime();
    if (_elapsed >= _lifetime) {
        if (!_looping) {
            _elapsed = _lifetime;
            Apply();
            Destroy(gameObject());
            return;
        }
        // Keeps the overshoot: a lifetime of 2 reached at 2.1 goes on from 0.1.
        _elapsed = std::fmod(_elapsed, _lifetime);
    }
    Apply();
}

void LookAnimator::Apply() {
    const float t = std::clamp(_elapsed / _lifetime, 0.0f, 1.0f);
    // Quick at first, settling at the end, like dust thrown up.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    for (Track& track : _tracks) {
        if (track.child >= gameObject().ChildCount()) continue;
        Transform& transform = gameObject().Child(track.child).transform();
        transform.position = track.startPosition + track.rise * eased;
        // Spin runs on plain seconds at an even rate; rise and growth follow the eased value, 0.75
        // at half time.
        transform.eulerDegrees.y = track.startYaw + track.spin * _elapsed;
        transform.scale = track.startScale * (track.grow.x + (track.grow.y - track.grow.x) * eased);
        if (track.fade) {
            // Fading starts slowly: at half time 0.75 of the starting alpha is left.
            const float keep = 1.0f - t * t;
            for (std::size_t i = 0; i < track.materials.size() && i < track.startAlpha.size(); ++i) {
                track.materials[i]->colour.a = track.startAlpha[i] * keep;
            }
        }
    }
}

}  // namespace engine
