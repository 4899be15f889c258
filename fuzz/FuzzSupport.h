#pragma once

// Shared set-up of the fuzz targets: quiet logs (a reader that rejects input logs it, which is right
// but would drown the fuzzer's own output and slow it down) and the input as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void QuietLogs() {
    static const bool once = [] {
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        engine::Log::SetStackTraceLevel(engine::LogLevel::Exception);
        return true;
    }();
    (void)once;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
