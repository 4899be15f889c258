#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "engine/core/LogLevel.h"

// The text of one collected log line: "[HH:mm:ss] [Level] message", then, for the levels that carry
// one, a line feed and the stack trace.
class LogLine {
public:
    // "Log", "Warning", "Error", "Assert", "Exception".
    static const char* LevelName(engine::LogLevel level);
    // Information, error and exception lines carry their trace; warnings and assertions do not.
    static bool CarriesTrace(engine::LogLevel level);
    // Clears `out` and writes the line into it (the caller reuses the buffer). A trace that is empty
    // (the log gives none below its trace level) adds nothing; its final line feed is dropped, since
    // the log file ends every line with one.
    static void Format(std::string& out, std::string_view message, std::string_view stackTrace,
                       engine::LogLevel level, const std::tm& localTime);
};
