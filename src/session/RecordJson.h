#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

// Reading and writing helpers shared by the saved records' JSON forms. Scalars read tolerantly (absent
// or ill-typed gives 0, false or the empty text); a list member that is present must be a list of the
// right element type, else the text is not a record (RecordJson::Invalid, caught by the record reader).
class RecordJson {
public:
    using Value = engine::Json::Value;

    class Invalid : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The text parsed as an object; throws Invalid otherwise.
    static Value ParseObject(std::string_view text);

    static std::int32_t Int(const Value& object, std::string_view key);
    static std::int64_t Int64(const Value& object, std::string_view key);
    static bool Bool(const Value& object, std::string_view key);
    static std::string Text(const Value& object, std::string_view key);
    // None when absent or null.
    static std::optional<std::vector<std::int32_t>> IntList(const Value& object, std::string_view key);
    static std::optional<std::vector<std::string>> TextList(const Value& object, std::string_view key);
    // The list member's elements; none when absent or null.
    static const Value* List(const Value& object, std::string_view key);
    static const Value* Object(const Value& object, std::string_view key);

    template <typename T>
    static Value ListOf(const std::optional<std::vector<T>>& values) {
        Value list = Value::array();
        if (values) {
            for (const T& value : *values) list.push_back(value);
        }
        return list;
    }
};
