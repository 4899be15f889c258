// Terraforming shape files: a refused tile value or short data is an error the game scene's set-up
// reports (FormatError); nothing else may escape.
#include <string>

#include "FuzzSupport.h"
#include "model/Game.h"
#include "model/LevelDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    try {
        Game::ParseSingleTerraforming(TextDocument{"fuzz.json", std::string(fuzz::Text(data, size))});
    } catch (const LevelDescription::FormatError&) {
    }
    return 0;
}
