// Safe file names: any text (an alias) encodes to a name that decodes back to it; any name decodes
// or is refused.
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/SafeFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    const std::string encoded = engine::SafeFileName::Encode(text);
    const std::optional<std::string> decoded = engine::SafeFileName::Decode(encoded);
    if (!decoded || *decoded != text) std::abort();
    if (encoded.find('/') != std::string::npos || encoded == "." || encoded == "..") std::abort();
    engine::SafeFileName::Decode(text);
    engine::SafeFileName::Short(text, 48);
    return 0;
}
