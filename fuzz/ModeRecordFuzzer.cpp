// The mode settings record: decrypted and parsed, then applied only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "session/SandboxState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::InstallFuzzKeys();
    const std::string_view input = fuzz::Text(data, size);
    ModeState::Decrypt(input);
    if (const auto sealed = fuzz::Sealed(input, fuzz::FuzzPair(3))) {
        if (const auto record = ModeState::Decrypt(*sealed)) {
            SandboxState settings;
            settings.LoadFromSpecificSave(&*record);
        }
    }
    return 0;
}
