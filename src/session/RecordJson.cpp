/*
 * Reads typed members out of a parsed JSON object. ParseObject yields the object that the other
 * readers take, and IntList and TextList both go through List, so they share its treatment of
 * absent, null and ill-typed members. One bad element rejects the whole list by throwing Invalid,
 * so a caller never gets a partial one.
 */
#include "session/RecordJson.h"

#include <limits>

using engine::Json;

RecordJson::Value RecordJson::ParseObject(std::string_view text) {
    // The last two arguments mean no callback and no exceptions: bad text gives a discarded value,
    // which the next line turns into Invalid, the one error type callers have to catch.
    Value value = Value::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) throw Invalid("not JSON");
    if (!value.is_object()) throw Invalid("not a JSON object");
    return value;
}

// A caller cannot tell an absent member from a stored 0.
std::int32_t RecordJson::Int(const Value& object, std::string_view key) {
    return Json::Get<std::int32_t>(object, key, 0);
}

std::int64_t RecordJson::Int64(const Value& object, std::string_view key) {
    return Json::Get<std::int64_t>(object, key, 0);
}

bool RecordJson::Bool(const Value& object, std::string_view key) {
    return Json::Get<bool>(object, key, false);
}

std::string RecordJson::Text(const Value& object, std::string_view key) {
    return Json::Get<std::string>(object, key, "");
}

// The pointer leads into `object` and is valid only while that value lives unchanged.
const RecordJson::Value* RecordJson::List(const Value& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw Invalid("\"" + std::string(key) + "\" is not a list");
    return &*it;
}

const RecordJson::Value* RecordJson::Object(const Value& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw Invalid("\"" + std::string(key) + "\" is not an object");
    return &*it;
}

// An absent or null member gives none, while [] gives an empty vector.
std::optional<std::vector<std::int32_t>> RecordJson::IntList(const Value& object, std::string_view key) {
    const Value* list = List(object, key);
    if (!list) return std::nullopt;
    std::vector<std::int32_t> values;
    values.reserve(list->size());
    for (const Value& element : *list) {
        // Unsigned values count as integers here too, but 3.0 is a floating-point value and is
        // refused.
        if (!element.is_number_integer()) throw Invalid("\"" + std::string(key) + "\" holds a non-integer");
        // Converting a huge unsigned value directly could wrap: 18446744073709551615 would become
        // -1 and pass the range test. Capped at the largest 64-bit signed value, it fails that
        // test as it should.
        const std::int64_t v =
            element.is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(element.get<std::uint64_t>(),
                                                                    std::numeric_limits<std::int64_t>::max()))
                : element.get<std::int64_t>();
        // 2147483647 is kept and 2147483648 throws, so the cast below never changes a value.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            throw Invalid("\"" + std::string(key) + "\" holds an integer out of range");
        }
        values.push_back(static_cast<std::int32_t>(v));
    }
    return values;
}

std::optional<std::vector<std::string>> RecordJson::TextList(const Value& object, std::string_view key) {
    const Value* list = List(object, key);
    if (!list) return std::nullopt;
    std::vector<std::string> values;
    values.reserve(list->size());
    for (const Value& element : *list) {
        if (!element.is_string()) throw Invalid("\"" + std::string(key) + "\" holds a non-text");
        values.push_back(element.get<std::string>());
    }
    return values;
}
