/*
 * Maps the CSV header to record members and folds the rows into a hash map, dropping the
 * translators' notes on the way.
 */
#include "text/LanguageTable.h"

#include "engine/core/Log.h"

const std::vector<engine::CsvReader::Column<LanguageTable::Record>>& LanguageTable::ColumnMap() {
    static const std::vector<engine::CsvReader::Column<Record>> columns{
        {"key", &Record::Key, true},
        {"additional information", &Record::AdditionalInformation, false},
        {"value", &Record::Value, true},
    };
    return columns;
}

std::optional<LanguageTable::Strings> LanguageTable::Parse(std::string_view csvText,
                                                           std::string_view tableName) {
    engine::CsvReader::RecordsResult<Record> read = engine::CsvReader::Read(csvText, ColumnMap());
    if (!read) {
        // A rejected text yields no strings at all, so a caller can keep the table it already has.
        engine::Log::Error("Language table [" + std::string(tableName) + "] rejected: " + read.error);
        return std::nullopt;
    }
    Strings strings;
    strings.reserve(read.records->size());
    for (Record& record : *read.records) {
        if (record.Key.empty()) continue;
        // The key is copied, not moved, because the message below still needs it; on a repeat
        // try_emplace leaves the stored text untouched.
        const bool added = strings.try_emplace(record.Key, std::move(record.Value)).second;
        if (!added) engine::Log::Error("Unable to add string: " + record.Key);
    }
    return strings;
}
