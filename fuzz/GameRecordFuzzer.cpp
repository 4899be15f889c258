// The game-in-progress record: decrypted and parsed, then applied to a state only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "model/SandboxSessionState.h"
#include "session/SessionStateStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::InstallFuzzKeys();
    const std::string_view input = fuzz::Text(data, size);
    SessionStateStore::Decrypt(input);
    if (const auto sealed = fuzz::Sealed(input, fuzz::FuzzPair(2))) {
        if (const auto record = SessionStateStore::Decrypt(*sealed)) {
            SandboxSessionState state;
            SessionStateStore::LoadFromSpecificSave(state, &*record);
        }
    }
    return 0;
}
