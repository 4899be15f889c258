#pragma once

#include <optional>
#include <string_view>

// The kinds of bug report; each has its own list (and may have its own credentials) on the card
// service.
enum class TrelloReportType { Report = 0, Crash = 1, Exception = 2, NonPlayerReport = 3 };

// "Report", "Crash", "Exception", "NonPlayerReport" and back.
const char* TrelloReportTypeName(TrelloReportType type);
std::optional<TrelloReportType> ParseTrelloReportType(std::string_view name);
