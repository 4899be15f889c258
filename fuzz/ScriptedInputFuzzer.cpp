// Scripted input files (--input-script).
#include <string>

#include "FuzzSupport.h"
#include "engine/input/ScriptedInput.h"

// Parses the input as a script and ignores both result and error text, so only a crash or an
// escaping exception counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    std::string error;
    engine::ScriptedInput::Parse(fuzz::Text(data, size), error);
    return 0;
}
