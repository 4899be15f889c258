#pragma once

#include "audio/AudioManager.h"

// The sound service as content-wired interface events reach it (a button's click sound, say): every
// call goes to the running service; without one it plays nothing and both switches read as off.
class AudioPlayer final : public AudioManager::IAudioPlayer {
public:
    void Play(AudioManager::AudioEvent audioEvent) override;
    void PlaySFX(const std::shared_ptr<const AudioInfo>& asset) override;
    void PlayMusic(const std::shared_ptr<const AudioInfo>& asset) override;
    bool IsMusicOn() const override;
    bool isSfxOn() const override;
};
