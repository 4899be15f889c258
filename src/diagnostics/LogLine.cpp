/*
 * Builds one log line, "[HH:mm:ss] [Level] message", with the stack trace below it for the levels
 * that carry one.
 */
#include "diagnostics/LogLine.h"

#include <cstdio>

const char* LogLine::LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "Log";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Error:
            return "Error";
        case engine::LogLevel::Assertion:
            return "Assert";
        case engine::LogLevel::Exception:
            return "Exception";
    }
    return "Log";
}

// Warnings and assertions are written without their trace.
bool LogLine::CarriesTrace(engine::LogLevel level) {
    return level == engine::LogLevel::Info || level == engine::LogLevel::Error ||
           level == engine::LogLevel::Exception;
}

void LogLine::Format(std::string& out, std::string_view message, std::string_view stackTrace,
                     engine::LogLevel level, const std::tm& localTime) {
    char clock[16];
    // The remainder keeps each field within two digits, so the text takes 11 characters and fits
    // the buffer: 9, 5 and 7 give "[09:05:07] ".
    std::snprintf(clock, sizeof clock, "[%02d:%02d:%02d] ", localTime.tm_hour % 100, localTime.tm_min % 100,
                  localTime.tm_sec % 100);
    out.clear();
    out += clock;
    out += '[';
    out += LevelName(level);
    out += "] ";
    out += message;
    // Trailing line feeds are cut first, so a trace of nothing else adds no empty line.
    if (CarriesTrace(level)) {
        while (!stackTrace.empty() && stackTrace.back() == '\n') stackTrace.remove_suffix(1);
        if (!stackTrace.empty()) {
            out += '\n';
            out += stackTrace;
        }
    }
}
