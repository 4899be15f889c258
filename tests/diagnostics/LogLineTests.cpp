/*
 * Checks the exact text LogLine::Format builds from a message, a trace, a level and a time of day,
 * including which levels carry the trace.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "diagnostics/LogLine.h"

namespace {

using engine::LogLevel;

TEST(LogLineTest, GoldenLinesForEveryLevel) {
    struct Case {
        LogLevel level;
        const char* expected;
    };
    // Every case passes the same trace, but Warning and Assertion leave it out. The others put it
    // on a new line and drop its closing line feed, so "at Main()\n" ends the text as "at Main()".
    const Case cases[] = {
        {LogLevel::Info, "[14:03:07] [Log] Loaded\nat Main()"},
        {LogLevel::Warning, "[14:03:07] [Warning] Loaded"},
        {LogLevel::Error, "[14:03:07] [Error] Loaded\nat Main()"},
        {LogLevel::Assertion, "[14:03:07] [Assert] Loaded"},
        {LogLevel::Exception, "[14:03:07] [Exception] Loaded\nat Main()"},
    };
    // One string serves all cases, so Format must replace its contents; appending would leave this
    // text in front.
    std::string line = "left over from the last line";
    for (const Case& c : cases) {
        LogLine::Format(line, "Loaded", "at Main()\n", c.level, diagnostics_test::TimeOfDay(14, 3, 7));
        EXPECT_EQ(line, c.expected) << LogLine::LevelName(c.level);
    }
}

TEST(LogLineTest, NoTraceAddsNothingAndTheClockIsZeroPadded) {
    std::string line;
    LogLine::Format(line, "plain", "", LogLevel::Info, diagnostics_test::TimeOfDay(0, 5, 9));
    EXPECT_EQ(line, "[00:05:09] [Log] plain");
}

}  // namespace
