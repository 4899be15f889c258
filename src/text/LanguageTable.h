#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/CsvReader.h"

// One language's strings read from its CSV table: localisation key to text. The table has a header
// row with the columns "key", "additional information" (notes for translators, optional) and "value".
class LanguageTable {
public:
    using Strings = std::unordered_map<std::string, std::string>;

    // One row of the table.
    struct Record {
        std::string Key;
        std::string AdditionalInformation;
        std::string Value;
    };

    // Header name to record member, as handed to the CSV reader.
    static const std::vector<engine::CsvReader::Column<Record>>& ColumnMap();

    // Rows with an empty key are skipped; a repeated key keeps its first text and logs
    // "Unable to add string: " + key once per repeat. A text the CSV reader rejects (a missing "key" or
    // "value" column, an unterminated quote) is logged with `tableName` and gives nullopt.
    static std::optional<Strings> Parse(std::string_view csvText, std::string_view tableName);
};
