#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The device's haptic feedback: one short preset at a time. Main-thread only.
class Haptics {
public:
    enum class Preset : std::int32_t {
        Default = 0,
        Light = 1,
        Medium = 2,
        Heavy = 3,
        Success = 4,
        Failure = 5,
        Selection = 6,
        Vibrate = 7,
        Warning = 8,
    };

    virtual ~Haptics() = default;
    virtual void Play(Preset preset) = 0;

    static std::string_view Name(Preset preset);
};

}  // namespace engine
