// The game-in-progress record: decrypted and parsed, then applied to a state only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "model/SandboxSessionState.h"
#include "session/SessionStateStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::DecryptAndApply(
        fuzz::Text(data, size), fuzz::FuzzPair(2),
        [](std::string_view bytes) { return SessionStateStore::Decrypt(bytes); },
        [](const SimpleState& record) {
            SandboxSessionState state;
            SessionStateStore::LoadFromSpecificSave(state, &record);
        });
    return 0;
}
