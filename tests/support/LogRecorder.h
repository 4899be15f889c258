#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

// Every line logged while it lives, with its level. Lines may come from workers; the counting helpers
// take the same lock, while reading `lines` directly is for when no worker logs any more.
class LogRecorder {
public:
    LogRecorder()
        : _sink([this](const std::string& message, const std::string&, engine::LogLevel level) {
              std::lock_guard<std::mutex> lock(_mutex);
              lines.push_back(message);
              levels.push_back(level);
          }) {}

    // How many lines hold the text.
    int Count(const std::string& text) const {
        std::lock_guard<std::mutex> lock(_mutex);
        int count = 0;
        for (const auto& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    // The lines logged at the level, in order.
    std::vector<std::string> At(engine::LogLevel level) const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> found;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (levels[i] == level) found.push_back(lines[i]);
        }
        return found;
    }
    // How many lines were logged as errors.
    int Errors() const {
        std::lock_guard<std::mutex> lock(_mutex);
        int count = 0;
        for (engine::LogLevel level : levels) count += level == engine::LogLevel::Error ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    mutable std::mutex _mutex;
    engine::ScopedLogSink _sink;
};

}  // namespace test_support
