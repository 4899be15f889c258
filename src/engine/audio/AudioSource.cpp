/*
 * Keeps the voice ids of what one source started and turns its calls into calls on the backend.
 * The backend is picked once, at construction, so a later change of the process's output does not
 * move an existing source. An id may outlast its sound, so whether something still plays is asked
 * of the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceRequest.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource(std::shared_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : AudioOutput::Backend()) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == _clip) return;
    if (_voice != 0) {
        _backend->Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = VoiceRequest::ClampVolume(volume);
    if (_voice != 0) _backend->SetVolume(_voice, _volume);
    DropFinishedOneShots();
    // Each one-shot keeps its own scale: volume 0.5 and scale 0.4 give 0.2, and a later change
    // starts from the scale, not from the last product.
    for (const auto& [voice, scale] : _oneShots) _backend->SetVolume(voice, _volume * scale);
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning("[Audio] A sound source was told to play without a sound");
        return;
    }
    if (_voice != 0) _backend->Stop(_voice);
    // A refused start gives 0, which the other methods read as no clip voice.
    _voice = _backend->Play(_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice != 0) _backend->Stop(_voice);
    _voice = 0;
    for (const auto& oneShot : _oneShots) _backend->Stop(oneShot.first);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() {
    DropFinishedOneShots();
    return IsClipPlaying() || !_oneShots.empty();
}

bool AudioSource::IsClipPlaying() { return _voice != 0 && _backend->IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[Audio] A sound source was told to play no sound once");
        return;
    }
    // Clearing here too keeps the list from growing when nobody asks IsPlaying.
    DropFinishedOneShots();
    const float scale = VoiceRequest::ClampVolume(volumeScale);
    const VoiceId voice = _backend->Play(clip, _volume * scale, false);
    if (voice != 0) _oneShots.emplace_back(voice, scale);
}

void AudioSource::DropFinishedOneShots() {
    std::erase_if(_oneShots, [this](const auto& oneShot) { return !_backend->IsPlaying(oneShot.first); });
}

}  // namespace engine
