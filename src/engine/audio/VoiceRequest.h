#pragma once

#include <memory>

namespace engine {

class AudioClip;

// What every sound output checks before it starts a voice, so all of them refuse the same requests
// with the same log lines and read volumes alike.
class VoiceRequest {
public:
    // True when a voice may start: the output is open and the clip holds sound. Otherwise false,
    // with the reason logged.
    static bool IsPlayable(bool outputOpen, const std::shared_ptr<const AudioClip>& clip);
    // The volume within 0 to 1; one that is not a number counts as silence.
    static float ClampVolume(float volume);
};

}  // namespace engine
