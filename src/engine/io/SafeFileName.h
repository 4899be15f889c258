#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns outside text (a store key, a player alias) into one file name that can never name a path:
// letters, digits, '-' and '_' stay as they are, every other byte becomes "%XX" (upper-case hex), so
// "/", "." and ".." cannot survive and two different texts never share a name.
class SafeFileName {
public:
    static std::string Encode(std::string_view text);
    // The text an encoded name came from; nullopt for a name that Encode cannot have made.
    static std::optional<std::string> Decode(std::string_view name);

    // A name of at most `maxLength` characters (at least 32): Encode(text) when it fits, else the
    // start of it (never half an escape) + "~" + 16 hexadecimal digits of the text's SHA-256, so that
    // a long text (an alias of many non-ASCII letters triples in length) still names a file the file
    // system takes, and still one per text. Not decodable once shortened; "~" is never in an encoding.
    static std::string Short(std::string_view text, std::size_t maxLength);
};

}  // namespace engine
