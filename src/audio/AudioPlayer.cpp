/*
 * Looks the service up afresh on each call instead of keeping a pointer, so a player made before
 * the start-up hook ran works once the service exists and holds nothing stale after it is
 * destroyed.
 */
#include "audio/AudioPlayer.h"

void AudioPlayer::Play(AudioManager::AudioEvent audioEvent) {
    if (AudioManager* service = AudioManager::Instance()) service->Play(audioEvent);
}

void AudioPlayer::PlaySFX(const std::shared_ptr<const AudioInfo>& asset) {
    if (AudioManager* service = AudioManager::Instance()) service->PlaySFX(asset);
}

void AudioPlayer::PlayMusic(const std::shared_ptr<const AudioInfo>& asset) {
    if (AudioManager* service = AudioManager::Instance()) service->PlayMusic(asset);
}

bool AudioPlayer::IsMusicOn() const {
    const AudioManager* service = AudioManager::Instance();
    return service != nullptr && service->IsMusicOn();
}

bool AudioPlayer::isSfxOn() const {
    const AudioManager* service = AudioManager::Instance();
    return service != nullptr && service->IsSfxOn();
}
