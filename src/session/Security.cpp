#include "session/Security.h"

#include "engine/crypto/CryptoThreadState.h"

Security::Result Security::EncryptData(std::string_view plain, const RecordKeyPair& pair) {
    return engine::Aes256Cbc::Encrypt(plain, pair.key, pair.iv);
}

Security::Result Security::DecryptData(std::span<const std::uint8_t> encrypted, const RecordKeyPair& pair) {
    return engine::Aes256Cbc::Decrypt(encrypted, pair.key, pair.iv);
}

Security::Result Security::DecryptData(std::string_view encrypted, const RecordKeyPair& pair) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(encrypted.data());
    return DecryptData(std::span<const std::uint8_t>(data, encrypted.size()), pair);
}

std::optional<std::string> Security::DecryptText(std::string_view encrypted, const RecordKeyPair& pair,
                                                 std::string& error) {
    Result plain = DecryptData(encrypted, pair);
    if (!plain) {
        error = plain.error;
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(plain.bytes.data()), plain.bytes.size());
}

void Security::ReleaseThreadState() { engine::CryptoThreadState::Release(); }
