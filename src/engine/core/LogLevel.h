#pragma once

namespace engine {

// Severity of a log line, from the least to the most serious.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Assertion = 3, Exception = 4 };

// "Info", "Warning", ... for log files and reports.
const char* LogLevelName(LogLevel level);

}  // namespace engine
