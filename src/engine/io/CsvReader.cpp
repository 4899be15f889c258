/*
 * Turns CSV text into a table in a single pass. Parse drops a leading byte-order mark and then
 * asks Splitter for one record at a time; the first record that is not blank becomes the header,
 * and later ones are fitted to its width. Splitter keeps the position and line number between
 * calls, and a syntax error in it ends the parse at once. Required columns are checked last, when
 * the whole text has been read.
 */
#include "engine/io/CsvReader.h"

#include <set>

namespace engine {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Splits the text into records of raw fields; the error names the 1-based line where it was found.
struct Splitter {
    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
    std::string error;

    bool AtEnd() const { return pos >= text.size(); }

    // Consumes a line break at pos if there is one.
    bool LineBreak() {
        if (AtEnd()) return false;
        if (text[pos] == '\r') {
            ++pos;
            // CRLF is consumed as a single break, so the line number grows by one and not by two.
            if (!AtEnd() && text[pos] == '\n') ++pos;
        } else if (text[pos] == '\n') {
            ++pos;
        } else {
            return false;
        }
        ++line;
        return true;
    }

    // Expects pos on the opening quote. On success pos is left on the comma, line break or end of
    // text after the closing quote, which Record then handles. The input "a""b" yields a"b.
    bool QuotedField(std::string& field) {
        const int startLine = line;
        ++pos;  // opening quote
        while (true) {
            if (AtEnd()) {
                error = "Unterminated quoted field starting on line " + std::to_string(startLine);
                return false;
            }
            char c = text[pos];
            if (c == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    field += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                if (AtEnd() || text[pos] == ',' || text[pos] == '\r' || text[pos] == '\n') return true;
                error = "Unexpected text after a closing quote on line " + std::to_string(line);
                return false;
            }
            // Counts line breaks inside the quotes. The CR of a CRLF is passed over here because
            // the LF that follows is counted.
            if (c == '\n' || (c == '\r' && !(pos + 1 < text.size() && text[pos + 1] == '\n'))) ++line;
            field += c;
            ++pos;
        }
    }

    // One record; false on an error. At the end of the text with nothing read, `record` stays empty.
    bool Record(std::vector<std::string>& record) {
        record.clear();
        while (true) {
            std::string field;
            // A quote opens a quoted field only as its first character; further along a plain
            // field it is ordinary text.
            if (!AtEnd() && text[pos] == '"') {
                if (!QuotedField(field)) return false;
            } else {
                while (!AtEnd() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n')
                    field += text[pos++];
            }
            record.push_back(std::move(field));
            if (!AtEnd() && text[pos] == ',') {
                // Another field is read even if the text ends right after the comma, so "a," gives
                // two fields, the second empty.
                ++pos;
                continue;
            }
            LineBreak();
            return true;
        }
    }
};

// An empty line is read as one empty field, whereas a line holding just a comma gives two and is
// kept as a record.
bool IsBlank(const std::vector<std::string>& record) { return record.size() == 1 && record[0].empty(); }

}  // namespace

std::optional<std::size_t> CsvReader::Table::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    return std::nullopt;
}

std::map<std::string, std::string> CsvReader::Table::RecordMap(std::size_t index) const {
    std::map<std::string, std::string> map;
    // An index past the last record gives an empty map.
    if (index >= records.size()) return map;
    for (std::size_t i = 0; i < header.size(); ++i) map[header[i]] = records[index][i];
    return map;
}

CsvReader::Result CsvReader::Parse(std::string_view text, const std::vector<std::string>& requiredColumns) {
    // Left in place, the mark would become part of the first column name, and looking that name up
    // would fail.
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    Splitter splitter;
    splitter.text = text;
    Table table;
    std::vector<std::string> record;
    bool haveHeader = false;
    while (!splitter.AtEnd()) {
        // Taken before Record runs, since Record moves the line number past the record.
        const int recordLine = splitter.line;
        if (!splitter.Record(record)) return {std::nullopt, splitter.error};
        if (IsBlank(record)) continue;
        if (!haveHeader) {
            // The views point into the strings of record, so record must not change until this
            // check is over.
            std::set<std::string_view> seen;
            for (const auto& name : record) {
                if (name.empty()) {
                    return {std::nullopt,
                            "Empty column name in the header on line " + std::to_string(recordLine)};
                }
                if (!seen.insert(name).second) {
                    return {std::nullopt, "Repeated column name [" + name + "] in the header"};
                }
            }
            table.header = std::move(record);
            haveHeader = true;
            continue;
        }
        // Makes each row exactly as wide as the header, which RecordMap relies on when it indexes
        // without a check. Under three columns, "a,b" gains an empty third field and a row of five
        // loses its last two.
        record.resize(table.header.size());
        table.records.push_back(std::move(record));
    }
    if (!haveHeader) return {std::nullopt, "The table has no header row"};
    for (const auto& name : requiredColumns) {
        if (!table.ColumnIndex(name)) return {std::nullopt, "Missing required column [" + name + "]"};
    }
    return {std::move(table), {}};
}

}  // namespace engine
