#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// A voice: one clip playing on the output. 0 stands for none.
using VoiceId = std::uint64_t;

// The sound output as the audio sources see it: voices that each play one clip, at a volume,
// once or in a loop. Voices that finish are simply no longer playing; ids are never reused, so a
// stale id is harmless. Main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // False, with the reason logged, when there is no output to be had.
    virtual bool Open() = 0;
    // Stops every voice.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // For log lines: "SDL_mixer (pulseaudio)", "silent".
    virtual std::string Name() const = 0;

    // Starts the clip from its beginning; volume from 0 to 1. 0 (logged) when the backend is
    // closed, the clip is null, empty or cannot be decoded, or no voice is free.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) = 0;
    // Changes the volume of a playing voice; nothing for one that is not playing.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
