#include "text/CompositeFormat.h"

#include <charconv>
#include <cmath>

namespace {

// Large enough for any real text, small enough that a damaged table cannot ask for gigabytes: the
// bound of one number in a placeholder and of the whole result alike.
constexpr int kLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// Digits at `at` as a number below kLimit; nullopt when there are none or too many.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10 + (text[at] - '0');
        if (value >= kLimit) return std::nullopt;
        ++at;
    }
    if (at == start) return std::nullopt;
    return value;
}

// Characters, not bytes, so padding lines up for every script.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view format,
                                                   const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            return std::nullopt;  // a closing brace that closes nothing
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }

        // {index[,alignment][:format]}
        ++at;
        const std::optional<int> index = ReadNumber(format, at);
        if (!index || static_cast<std::size_t>(*index) >= arguments.size()) return std::nullopt;
        SkipSpaces(format, at);
        int alignment = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipSpaces(format, at);
            const bool left = at < format.size() && format[at] == '-';
            if (left) ++at;
            const std::optional<int> width = ReadNumber(format, at);
            if (!width) return std::nullopt;
            alignment = left ? -*width : *width;
            SkipSpaces(format, at);
        }
        if (at < format.size() && format[at] == ':') {
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{') return std::nullopt;
                ++at;
            }
        }
        if (at >= format.size() || format[at] != '}') return std::nullopt;
        ++at;

        const std::string& argument = arguments[static_cast<std::size_t>(*index)];
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        const std::size_t length = CodePoints(argument);
        const std::size_t padding = width > length ? width - length : 0;
        // Each placeholder is bounded, but a table value may repeat one many times.
        if (out.size() + padding + argument.size() > static_cast<std::size_t>(kLimit)) return std::nullopt;
        if (alignment > 0) out.append(padding, ' ');
        out += argument;
        if (alignment < 0) out.append(padding, ' ');
    }
    return out;
}

std::string CompositeFormat::Argument(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
