#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads comma-separated tables with a header row, such as the language tables. Fields may be quoted:
// a quoted field may hold commas, line breaks (kept as they are) and doubled quotes (""), read as one
// quote. Records end at LF, CRLF or CR. A UTF-8 byte-order mark at the start is removed; fields are
// never trimmed. Blank lines are skipped. A record with fewer fields than the header reads the missing
// ones as empty texts; fields beyond the header are ignored.
//
// A table is rejected, with a message naming the line, for an unterminated quoted field, text after
// a closing quote, a missing header row, an empty or repeated header name, or a missing required column.
class CsvReader {
public:
    // One parsed table: the header names and the records, each with one field per header name.
    struct Table {
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> records;

        std::optional<std::size_t> ColumnIndex(std::string_view name) const;
        // Record `index` as header name -> field.
        std::map<std::string, std::string> RecordMap(std::size_t index) const;
    };

    struct Result {
        std::optional<Table> table;  // present on success
        std::string error;           // why the text was rejected

        explicit operator bool() const { return table.has_value(); }
    };

    // Maps one header name to a text member of a record type.
    template <typename Record>
    struct Column {
        std::string header;
        std::string Record::*field;
        bool required = true;
    };

    template <typename Record>
    struct RecordsResult {
        std::optional<std::vector<Record>> records;
        std::string error;

        explicit operator bool() const { return records.has_value(); }
    };

    // `requiredColumns` must all appear in the header.
    static Result Parse(std::string_view text, const std::vector<std::string>& requiredColumns = {});

    // Parses and fills one Record per row through the column map; an optional column that is absent
    // leaves its member as the Record's default.
    template <typename Record>
    static RecordsResult<Record> Read(std::string_view text, const std::vector<Column<Record>>& columns) {
        std::vector<std::string> required;
        for (const auto& column : columns) {
            if (column.required) required.push_back(column.header);
        }
        Result parsed = Parse(text, required);
        if (!parsed) return {std::nullopt, parsed.error};
        std::vector<std::pair<std::size_t, std::string Record::*>> bound;
        for (const auto& column : columns) {
            if (auto index = parsed.table->ColumnIndex(column.header))
                bound.emplace_back(*index, column.field);
        }
        std::vector<Record> records;
        records.reserve(parsed.table->records.size());
        for (const auto& fields : parsed.table->records) {
            Record& record = records.emplace_back();
            for (const auto& [index, member] : bound) record.*member = fields[index];
        }
        return {std::move(records), {}};
    }
};

}  // namespace engine
