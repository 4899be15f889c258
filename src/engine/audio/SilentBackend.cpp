#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

SilentBackend::SilentBackend(std::shared_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_shared<SteadyClock>()) {}

bool SilentBackend::Open() {
    _open = true;
    return true;
}

void SilentBackend::Close() {
    _voices.clear();
    _open = false;
}

VoiceId SilentBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!_open) {
        Log::Warning("[Audio] A sound was asked for before the sound output was opened");
        return 0;
    }
    if (!clip) {
        Log::Warning("[Audio] Asked to play no sound at all");
        return 0;
    }
    if (clip->LengthSeconds() <= 0.0) {
        Log::Warning("[Audio] The sound [" + clip->Name() + "] holds no sound and is not played");
        return 0;
    }
    const VoiceId id = _next++;
    _voices.emplace(id, Voice{clip, ClampVolume(volume), loop, _clock->Now()});
    return id;
}

void SilentBackend::Stop(VoiceId voice) { _voices.erase(voice); }

bool SilentBackend::IsPlaying(VoiceId voice) { return Find(voice) != nullptr; }

void SilentBackend::SetVolume(VoiceId voice, float volume) {
    Expire();
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.volume = ClampVolume(volume);
}

const std::map<VoiceId, SilentBackend::Voice>& SilentBackend::Voices() {
    Expire();
    return _voices;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId voice) {
    Expire();
    auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

void SilentBackend::Expire() {
    const double now = _clock->Now();
    std::erase_if(_voices, [now](const auto& entry) {
        const Voice& voice = entry.second;
        return !voice.loop && now - voice.startedAt >= voice.clip->LengthSeconds();
    });
}

}  // namespace engine
