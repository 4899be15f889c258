/*
 * Encrypts and decrypts record texts with a given key pair or with a ring of them, passing a
 * failure back as a result or an error text. Encrypting with a ring uses its product pair alone;
 * DecryptText tries that pair first and the legacy pair second, so text under the legacy pair
 * stays readable.
 */
#include "session/Security.h"

#include "engine/crypto/CryptoThreadState.h"

namespace {

std::optional<std::string> AsText(Security::Result&& plain, std::string& error) {
    if (!plain) {
        error = plain.error;
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(plain.bytes.data()), plain.bytes.size());
}

// A record's plain text is a JSON object.
bool LooksLikeRecord(std::string_view text) {
    // The size check comes first because front and back need a non-empty text, and a lone brace
    // must not count as both ends.
    return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

}  // namespace

Security::Result Security::EncryptData(std::string_view plain, const RecordKeyPair& pair) {
    return engine::Aes256Cbc::Encrypt(plain, pair.key, pair.iv);
}

Security::Result Security::EncryptData(std::string_view plain, const RecordKeyRing& keys) {
    if (!keys.product) return {false, {}, "the record keys cannot be read"};
    return EncryptData(plain, *keys.product);
}

Security::Result Security::DecryptData(std::span<const std::uint8_t> encrypted, const RecordKeyPair& pair) {
    return engine::Aes256Cbc::Decrypt(encrypted, pair.key, pair.iv);
}

Security::Result Security::DecryptData(std::string_view encrypted, const RecordKeyPair& pair) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(encrypted.data());
    return DecryptData(std::span<const std::uint8_t>(data, encrypted.size()), pair);
}

std::optional<std::string> Security::DecryptText(std::string_view encrypted, const RecordKeyRing& keys,
                                                 std::string& error, bool* legacy) {
    // Cleared up front, so the flag is true only when the legacy pair's text is returned.
    if (legacy) *legacy = false;
    // Stands as the reason when the ring holds neither pair.
    error = "the record keys cannot be read";
    std::optional<std::string> plain;
    if (keys.product) {
        plain = AsText(DecryptData(encrypted, *keys.product), error);
        // About one wrong key in 256 passes the padding check and gives garbage: with an earlier pair
        // to try, a text that is not a record's JSON object is not taken as the answer yet.
        if (plain && (!keys.legacy || LooksLikeRecord(*plain))) return plain;
    }
    if (keys.legacy) {
        std::string legacyError;
        std::optional<std::string> earlier = AsText(DecryptData(encrypted, *keys.legacy), legacyError);
        // When the product pair also gave a text, the legacy one must look like a record to win;
        // otherwise the product text is returned below.
        if (earlier && (!plain || LooksLikeRecord(*earlier))) {
            if (legacy) *legacy = true;
            return earlier;
        }
        // With both pairs present, the product pair's reason is the one reported.
        if (!keys.product) error = legacyError;
    }
    return plain;
}

void Security::ReleaseThreadState() { engine::CryptoThreadState::Release(); }
