/*
 * Converts report kinds to their names and back, with the parser comparing against the same names
 * the other direction returns.
 */
#include "diagnostics/TrelloReportType.h"

const char* TrelloReportTypeName(TrelloReportType type) {
    switch (type) {
        case TrelloReportType::Report:
            return "Report";
        case TrelloReportType::Crash:
            return "Crash";
        case TrelloReportType::Exception:
            return "Exception";
        case TrelloReportType::NonPlayerReport:
            return "NonPlayerReport";
    }
    // A value outside the enum is named like a player report.
    return "Report";
}

std::optional<TrelloReportType> ParseTrelloReportType(std::string_view name) {
    // A new kind must be added here as well. Matching is exact: "Crash" parses, "crash" gives
    // nullopt.
    for (TrelloReportType type : {TrelloReportType::Report, TrelloReportType::Crash,
                                  TrelloReportType::Exception, TrelloReportType::NonPlayerReport}) {
        if (name == TrelloReportTypeName(type)) return type;
    }
    return std::nullopt;
}
