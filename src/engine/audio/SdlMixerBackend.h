#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The real sound output: SDL_mixer channels, one voice per channel, music included, so every
// source has its own volume and loop. Clips are decoded to the device's format the first time they
// play and kept until the clip is gone or the output closes.
class SdlMixerBackend final : public IAudioBackend {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 128;

    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Starts SDL's audio (when nobody has) and opens the device at 44.1 kHz stereo.
    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return _open; }
    std::string Name() const override;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<const AudioClip> clip;  // kept alive while it plays
    };
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;  // null: the clip could not be decoded
    };

    Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip);
    // Lets go of finished channels and of decoded clips nobody holds any more.
    void Sweep();
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> _channels;
    std::unordered_map<std::uint64_t, Decoded> _decoded;  // by clip id
    VoiceId _next = 1;
    bool _open = false;
    bool _ownsAudio = false;  // this backend started SDL's audio subsystem
    bool _fullWarned = false;
};

}  // namespace engine
