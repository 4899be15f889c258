// Mission level files (tile-map JSON): a new game reads them.
#include "FuzzSupport.h"
#include "model/SessionState.h"
#include "session/LevelSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    SessionState state;
    LevelSetup::FromMission(state, fuzz::Text(data, size), "fuzz");
    return 0;
}
