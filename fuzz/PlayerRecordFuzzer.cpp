// The player record: decrypted and parsed, then applied only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "session/PlayerState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::DecryptAndApply(
        fuzz::Text(data, size), fuzz::FuzzPair(1),
        [](std::string_view bytes) { return PlayerState::Decrypt(bytes); },
        [](const SimplePlayer& record) { PlayerState().LoadFromSpecificSave(&record); });
    return 0;
}
