/*
 * Tracks voices in a map by id and plays nothing. No timer runs: a voice that has run out is
 * removed when IsPlaying, SetVolume, Voices or Find next looks, since each goes through Expire
 * before it reads the map.
 */
#include "engine/audio/SilentBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceRequest.h"

namespace engine {

SilentBackend::SilentBackend(std::shared_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_shared<SteadyClock>()) {}

bool SilentBackend::Open() {
    _open = true;
    return true;
}

void SilentBackend::Close() {
    // _next keeps counting through a close, so an id from before does not come to name a new
    // voice.
    _voices.clear();
    _open = false;
}

VoiceId SilentBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!VoiceRequest::IsPlayable(_open, clip)) return 0;
    const VoiceId id = _next++;
    _voices.emplace(id, Voice{clip, VoiceRequest::ClampVolume(volume), loop, _clock->Now()});
    return id;
}

void SilentBackend::Stop(VoiceId voice) { _voices.erase(voice); }

bool SilentBackend::IsPlaying(VoiceId voice) { return Find(voice) != nullptr; }

void SilentBackend::SetVolume(VoiceId voice, float volume) {
    Expire();
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.volume = VoiceRequest::ClampVolume(volume);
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
        // A 2 second clip started at 10.0 is gone once the clock reads 12.0, and one of length 0
        // at the first look. Looping voices stay until Stop or Close.
        return !voice.loop && now - voice.startedAt >= voice.clip->LengthSeconds();
    });
}

}  // namespace engine
