#pragma once

#include <map>
#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Clock.h"

namespace engine {

// A sound output that makes no sound but keeps the state a real one would: which clips play, at
// what volume, looping or not. A voice that does not loop stops once its clip's length has passed
// on the clock, so tests with a FakeClock can step through a sound and machines without sound
// behave as if they had it.
class SilentBackend final : public IAudioBackend {
public:
    // What one voice is doing.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        double startedAt = 0.0;
    };

    // Default clock: a SteadyClock.
    explicit SilentBackend(std::shared_ptr<Clock> clock = nullptr);

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return _open; }
    std::string Name() const override { return "silent"; }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    // The voices still playing, by id.
    const std::map<VoiceId, Voice>& Voices();
    // The voice, or nullptr when it is not playing.
    const Voice* Find(VoiceId voice);

private:
    // Forgets the voices whose clip has run out.
    void Expire();

    std::shared_ptr<Clock> _clock;
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _open = false;
};

}  // namespace engine
