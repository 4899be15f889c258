// The player record: decrypted and parsed, then applied only when it passes.
#include "FuzzSupport.h"
#include "RecordFuzzSupport.h"
#include "session/PlayerState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    fuzz::InstallFuzzKeys();
    const std::string_view input = fuzz::Text(data, size);
    PlayerState::Decrypt(input);
    if (const auto sealed = fuzz::Sealed(input, fuzz::FuzzPair(1))) {
        if (const auto record = PlayerState::Decrypt(*sealed)) {
            PlayerState player;
            player.LoadFromSpecificSave(&*record);
        }
    }
    return 0;
}
