// The mode settings record: decrypted and parsed, then applied only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "session/SandboxState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::DecryptAndApply(
        fuzz::Text(data, size), fuzz::FuzzPair(3),
        [](std::string_view bytes) { return ModeState::Decrypt(bytes); },
        [](const SimpleModeSettings& record) { SandboxState().LoadFromSpecificSave(&record); });
    return 0;
}
