#pragma once

// The records' decrypt-and-parse paths: the fuzz input is taken both as the encrypted bytes of a
// device file or cloud value and as the plain JSON inside one (encrypted here with the fuzz keys, so
// that the decryption passes and the parse and checks are reached).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/RecordKeys.h"
#include "session/Security.h"

namespace fuzz {

inline RecordKeyPair FuzzPair(std::uint8_t seed) {
    RecordKeyPair pair;
    for (std::size_t i = 0; i < pair.key.size(); ++i) pair.key[i] = static_cast<std::uint8_t>(seed * 31 + i);
    for (std::size_t i = 0; i < pair.iv.size(); ++i) pair.iv[i] = static_cast<std::uint8_t>(seed * 17 + i);
    return pair;
}

inline void InstallFuzzKeys() {
    static const bool once = [] {
        RecordKeys::Install(FuzzPair(1), FuzzPair(2), FuzzPair(3));
        return true;
    }();
    (void)once;
}

// The plain text encrypted with `pair`, as the stored bytes; none when encryption fails.
inline std::optional<std::string> Sealed(std::string_view plain, const RecordKeyPair& pair) {
    const Security::Result sealed = Security::EncryptData(plain, pair);
    if (!sealed.ok) return std::nullopt;
    return std::string(sealed.bytes.begin(), sealed.bytes.end());
}

// Both readings of the input: `decrypt` on it as stored bytes, then on it sealed with `pair`, and
// `apply` on the record that comes out.
template <typename Decrypt, typename Apply>
void DecryptAndApply(std::string_view input, const RecordKeyPair& pair, Decrypt decrypt, Apply apply) {
    InstallFuzzKeys();
    decrypt(input);
    if (const auto sealed = Sealed(input, pair)) {
        if (const auto record = decrypt(*sealed)) apply(*record);
    }
}

}  // namespace fuzz
