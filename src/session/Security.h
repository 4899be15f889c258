#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Aes256Cbc.h"
#include "session/RecordKeyPair.h"
#include "session/RecordKeyRing.h"

// The record cipher: AES-256-CBC with PKCS7 padding over a record's UTF-8 JSON text, with the fixed key
// pair of the record's kind. Pure functions; failures come back in the result, never thrown.
class Security {
public:
    using Result = engine::Aes256Cbc::Result;

    static Result EncryptData(std::string_view plain, const RecordKeyPair& pair);
    // With the ring's product pair; fails when there is none.
    static Result EncryptData(std::string_view plain, const RecordKeyRing& keys);
    static Result DecryptData(std::span<const std::uint8_t> encrypted, const RecordKeyPair& pair);
    static Result DecryptData(std::string_view encrypted, const RecordKeyPair& pair);
    // The plain text of encrypted bytes, read with the ring's product pair, else with its earlier pair
    // (then `legacy`, when given, is set); none, with the cipher's reason in `error`, when neither reads
    // them.
    static std::optional<std::string> DecryptText(std::string_view encrypted, const RecordKeyRing& keys,
                                                  std::string& error, bool* legacy = nullptr);
    // Frees what the cipher library keeps for the calling worker thread (engine::CryptoThreadState);
    // workers call it after their cipher work.
    static void ReleaseThreadState();
};
