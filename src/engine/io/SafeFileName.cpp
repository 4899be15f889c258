/*
 * Maps any byte string to a file name by percent-escaping and back again. Encode and Decode share
 * one test for the bytes that stay plain, which keeps them exact inverses. Short builds on Encode
 * and swaps the tail of a long name for a digest of the original text.
 */
#include "engine/io/SafeFileName.h"

#include <algorithm>

#include "engine/crypto/Sha256.h"

namespace engine {

namespace {

// Fixed ASCII ranges, so the locale has no say. Changing the set changes the names of texts
// already encoded, and Decode would then refuse some of the old names.
bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written, so it is not read either: one name per text
}

}  // namespace

std::string SafeFileName::Encode(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            name.push_back(ch);
        } else {
            name.push_back('%');
            // The unsigned byte keeps the index within 0 to 15: '/' is 0x2F, so digits 2 and 15
            // give "%2F".
            name.push_back(DIGITS[c >> 4]);
            name.push_back(DIGITS[c & 0x0F]);
        }
    }
    return name;
}

std::optional<std::string> SafeFileName::Decode(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (KeptAsIs(c)) {
            text.push_back(name[i]);
            continue;
        }
        // Both digits must exist: "%2" has size 2, and 0 + 2 >= 2 refuses it.
        if (name[i] != '%' || i + 2 >= name.size()) return std::nullopt;
        const int high = HexValue(name[i + 1]);
        const int low = HexValue(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto decoded = static_cast<unsigned char>(high * 16 + low);
        if (KeptAsIs(decoded)) return std::nullopt;  // Encode never escapes these
        text.push_back(static_cast<char>(decoded));
        i += 2;
    }
    return text;
}

std::string SafeFileName::Short(std::string_view text, std::size_t maxLength) {
    std::string name = Encode(text);
    if (name.size() <= maxLength) return name;
    constexpr std::size_t DIGEST = 16;
    // Leaves room for "~" and the digest: a limit of 40 keeps 23 characters, and 23 + 1 + 16 = 40.
    std::size_t keep = std::max<std::size_t>(maxLength, 2 * DIGEST) - DIGEST - 1;
    // An escape is '%' and two digits: cut before one that would not fit whole.
    if (name[keep - 1] == '%') {
        keep -= 1;
    } else if (name[keep - 2] == '%') {
        keep -= 2;
    }
    name.resize(keep);
    return name + "~" + Sha256::HexDigest(text).substr(0, DIGEST);
}

}  // namespace engine
