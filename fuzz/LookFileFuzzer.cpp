// Look files (content/looks/*.json).
#include "FuzzSupport.h"
#include "engine/render/LookLibrary.h"

// Loads the input into a new look library, so nothing carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    engine::LookLibrary looks;
    looks.LoadText(fuzz::Text(data, size), "fuzz");
    return 0;
}
