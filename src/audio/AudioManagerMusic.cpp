// The music half of the sound service: what plays, the fades between tracks and the playlist.
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"

namespace {

// A fade over no time (or a nonsensical one) happens at once rather than dividing by it.
bool Fades(float seconds) { return std::isfinite(seconds) && seconds > 0.0f; }

// Music keeps its pace when the game's time is slowed or paused.
float FrameSeconds() { return engine::Time::UnscaledDeltaTime(); }

}  // namespace

void AudioManager::PlayMusic(const std::shared_ptr<const AudioInfo>& asset) {
    if (!asset || asset->type != AudioInfo::EAudioType::Music || !_isMusicOn) return;
    const bool playing = musicSource->IsClipPlaying();
    if (asset == _musicAudioInfo && playing) {
        // Asked for again while it fades out to stop (switched off and on quickly, say): it comes back
        // from where it is instead of fading on to silence.
        if (IsStopping()) {
            _musicFade.Stop();
            _stopping = false;
            _musicFade = StartRoutine(
                [this, asset] { return FadeIn(*musicSource, musicFadeInTime, asset->volumeScale, false); });
            if (asset->IsPlaylist()) StartPlaylist(asset);
        }
        return;
    }
    _musicAudioInfo = asset;
    AudioInfo::Clip clip = asset->RandomClip();
    if (!clip) return;
    _musicFade.Stop();
    _stopping = false;
    // The asset asked for last owns the music: an earlier playlist must not put its next track over it.
    _playlist.Stop();
    if (playing) {
        _musicFade = StartRoutine(
            [this, clip, asset] { return FadeOutAndPlayNewTrack(musicFadeOutTime, clip, asset); });
        return;
    }
    musicSource->SetClip(clip);
    musicSource->SetLoop(!asset->IsPlaylist());
    _musicFade = StartRoutine(
        [this, asset] { return FadeIn(*musicSource, musicFadeInTime, asset->volumeScale, true); });
    if (asset->IsPlaylist()) StartPlaylist(asset);
}

void AudioManager::StopMusicWithFade(float seconds) {
    if (!_isMusicOn) return;
    // Whatever was about to start (the next playlist track, the end of a fade-over) stays unstarted.
    _playlist.Stop();
    _musicFade.Stop();
    _stopping = false;
    if (!musicSource->IsClipPlaying()) return;
    if (musicSource->Volume() <= 0.0f) {
        // Nothing to fade: a fade-in that had not yet raised the volume must not go on playing.
        musicSource->Stop();
        return;
    }
    _stopping = true;
    _musicFade = StartRoutine([this, seconds] { return FadeOut(*musicSource, seconds); });
}

engine::Task<> AudioManager::FadeIn(engine::AudioSource& source, float time, float target, bool restart) {
    if (restart) {
        // Silent before it starts, so the track does not begin with a burst at the old volume.
        source.SetVolume(0.0f);
        source.Play();
    }
    if (Fades(time)) {
        while (source.Volume() < target) {
            source.SetVolume(source.Volume() + FrameSeconds() * target / time);
            co_await engine::NextFrame();
        }
    }
    source.SetVolume(target);
}

engine::Task<> AudioManager::FadeOut(engine::AudioSource& source, float time) {
    const float start = source.Volume();
    if (Fades(time)) {
        while (source.Volume() > 0.0f) {
            source.SetVolume(source.Volume() - start * FrameSeconds() / time);
            co_await engine::NextFrame();
        }
    }
    source.SetVolume(0.0f);
    source.Stop();
}

engine::Task<> AudioManager::FadeOutAndPlayNewTrack(float fadeOutTime, AudioInfo::Clip clip,
                                                    std::shared_ptr<const AudioInfo> asset) {
    co_await FadeOut(*musicSource, fadeOutTime);
    musicSource->SetClip(clip);
    musicSource->SetLoop(!asset->IsPlaylist());
    musicSource->SetVolume(0.0f);
    musicSource->Play();
    if (asset->IsPlaylist()) StartPlaylist(asset);
    co_await FadeIn(*musicSource, musicFadeInTime, asset->volumeScale, false);
}

void AudioManager::StartPlaylist(const std::shared_ptr<const AudioInfo>& asset) {
    _playlist.Stop();
    _playlist = StartRoutine([this, asset] { return HandlePlaylist(asset); });
}

engine::Task<> AudioManager::HandlePlaylist(std::shared_ptr<const AudioInfo> asset) {
    for (;;) {
        if (!asset->IsPlaylist() || !musicSource->IsClipPlaying()) co_return;
        co_await engine::WaitUntil([this] { return !musicSource->IsClipPlaying(); });
        if (!_isMusicOn || !asset->IsPlaylist()) continue;
        AudioInfo::Clip next = asset->Next(musicSource->Clip());
        if (!next) continue;
        // The track has ended, so this fade-out is a silent pause between tracks.
        co_await FadeOut(*musicSource, musicFadeOutTime);
        musicSource->SetClip(next);
        co_await FadeIn(*musicSource, musicFadeInTime, asset->volumeScale, true);
    }
}
