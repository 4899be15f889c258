#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class AudioClip;

// A place sounds come from, like the game's music source or its effects source: one clip of its
// own that plays, stops and perhaps loops, plus any number of overlapping one-shots. Its volume
// scales everything it plays, including one-shots already under way. Main thread only.
class AudioSource {
public:
    // Plays through `backend`; null means the process's AudioOutput.
    explicit AudioSource(std::shared_ptr<IAudioBackend> backend = nullptr);
    // Stops what it plays: a source that is gone makes no sound.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    // Whether the clip starts over when it ends; takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // 0 to 1; values outside are clamped, a value that is not a number counts as 0.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Starts the clip from its beginning (again, when it plays already). No clip: logged, nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or any one-shot is still playing.
    bool IsPlaying();
    // The clip alone is playing.
    bool IsClipPlaying();

    // Plays the clip once at volume × volumeScale (0 to 1), over whatever already plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

private:
    void DropFinishedOneShots();

    std::shared_ptr<IAudioBackend> _backend;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    VoiceId _voice = 0;
    std::vector<std::pair<VoiceId, float>> _oneShots;  // voice and its volume scale
};

}  // namespace engine
