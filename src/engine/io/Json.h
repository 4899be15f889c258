#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Helpers over nlohmann's ordered_json, the one JSON type of the game: records keep their members in
// declaration order, reading never throws, and field reads are tolerant (a missing or ill-typed
// member gives the caller's default, unknown members are ignored). Validation is the record's job.
class Json {
public:
    using Value = nlohmann::ordered_json;

    // nullopt for text that is not JSON, logged as "[JSON] Parse failed (<what>): <reason>".
    static std::optional<Value> Parse(std::string_view text, std::string_view what = "text");

    // How deeply objects and lists nest in JSON text (0 for a scalar), found without parsing, so that
    // text too deep to handle safely can be refused before it becomes a value. Brackets inside texts
    // do not count; the text need not be valid JSON.
    static int NestingDepth(std::string_view text);

    // Compact by default (no white space); an indent > 0 pretty-prints. Invalid UTF-8 in texts is
    // replaced by U+FFFD instead of failing.
    static std::string Dump(const Value& value, int indent = -1);

    // The member `key` of an object as T, or `defaultValue` when the value is not an object, the
    // member is missing, or it has another type. Integers must fit T; floats accept any number in range;
    // other types (lists, maps) are converted with nlohmann's rules and fall back on any mismatch.
    template <typename T>
    static T Get(const Value& object, std::string_view key, T defaultValue) {
        if (!object.is_object()) return defaultValue;
        auto it = object.find(key);
        if (it == object.end()) return defaultValue;
        return As<T>(*it, std::move(defaultValue));
    }

    // The value itself as T, with the same rules.
    template <typename T>
    static T As(const Value& value, T defaultValue) {
        if constexpr (std::is_same_v<T, bool>) {
            return value.is_boolean() ? value.get<bool>() : defaultValue;
        } else if constexpr (std::is_integral_v<T>) {
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(v)
                                                                                      : defaultValue;
            }
            if (value.is_number_integer()) {
                auto v = value.get<std::int64_t>();
                if constexpr (std::is_unsigned_v<T>) {
                    return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max()
                               ? static_cast<T>(v)
                               : defaultValue;
                } else {
                    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()
                               ? static_cast<T>(v)
                               : defaultValue;
                }
            }
            return defaultValue;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return defaultValue;
            const double v = value.get<double>();
            const double limit = static_cast<double>(std::numeric_limits<T>::max());
            return v >= -limit && v <= limit ? static_cast<T>(v) : defaultValue;  // no overflow to inf
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.is_string() ? value.get<std::string>() : defaultValue;
        } else {
            try {
                return value.get<T>();
            } catch (const nlohmann::json::exception&) {
                return defaultValue;
            }
        }
    }
};

}  // namespace engine
