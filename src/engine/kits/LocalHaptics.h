#pragma once

#include <optional>
#include <string_view>

#include "engine/kits/Haptics.h"

namespace engine {

// Haptics for a device without a motor: logs the pattern it would play ("[Haptics] Light: 10 ms").
class LocalHaptics final : public Haptics {
public:
    void Play(Preset preset) override;
    std::optional<Preset> LastPlayed() const { return _last; }

    // The vibration pattern of a preset: on and off times in milliseconds.
    static std::string_view Pattern(Preset preset);

private:
    std::optional<Preset> _last;
};

}  // namespace engine
