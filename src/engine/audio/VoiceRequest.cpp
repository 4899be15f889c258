/*
 * Gates a sound before it starts and tidies its volume; the checks go from the output to the clip
 * pointer to its length, so the pointer is known to be set when it is read.
 */
#include "engine/audio/VoiceRequest.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

bool VoiceRequest::IsPlayable(bool outputOpen, const std::shared_ptr<const AudioClip>& clip) {
    if (!outputOpen) {
        Log::Warning("[Audio] A sound was asked for before the sound output was opened");
        return false;
    }
    if (!clip) {
        Log::Warning("[Audio] Asked to play no sound at all");
        return false;
    }
    if (clip->LengthSeconds() <= 0.0) {
        Log::Warning("[Audio] The sound [" + clip->Name() + "] holds no sound and is not played");
        return false;
    }
    return true;
}

float VoiceRequest::ClampVolume(float volume) {
    // The finite test must come first, because std::clamp hands NaN back unchanged; an infinite
    // volume also becomes 0, not 1.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
