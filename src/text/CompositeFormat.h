#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Composite formatting of translated texts: "{0}" is the first argument, "{1,-6}" the second padded
// on the right to 6 characters ("{1,6}" on the left), "{{" and "}}" are a literal brace. A format
// string after a colon ("{0:N0}") is accepted and has no effect, since arguments arrive as text.
// Arguments become text the same way on every device: no locale, "True"/"False" for booleans.
class CompositeFormat {
public:
    // nullopt when the text is not a valid composite format, names an argument that is not given, or
    // would make a result of more than a million bytes.
    static std::optional<std::string> Format(std::string_view format,
                                             const std::vector<std::string>& arguments);

    static std::string Argument(const std::string& text) { return text; }
    static std::string Argument(std::string_view text) { return std::string(text); }
    static std::string Argument(const char* text) { return text ? std::string(text) : std::string(); }
    static std::string Argument(bool value) { return value ? "True" : "False"; }
    static std::string Argument(char value) { return std::string(1, value); }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string Argument(T value) {
        return std::to_string(value);
    }
    static std::string Argument(double value);
    static std::string Argument(float value) { return Argument(static_cast<double>(value)); }
    template <typename T>
    requires std::is_enum_v<T>
    static std::string Argument(T value) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    }
};
