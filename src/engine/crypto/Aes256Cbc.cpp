/*
 * Encrypts and decrypts whole buffers through a single OpenSSL routine, Run, with a flag for the
 * direction. Run checks the sizes, feeds all the input in one update, then finalises and trims the
 * output. Each failure returns early through Fail with a message and no bytes.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr free the context on every return path.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Aes256Cbc::Result Fail(std::string message) { return {false, {}, std::move(message)}; }

Aes256Cbc::Result Run(bool encrypt, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                      std::span<const std::uint8_t> iv) {
    // OpenSSL takes the key and IV as bare pointers without lengths, so a short span would be read
    // past its end.
    if (key.size() != Aes256Cbc::KEY_SIZE)
        return Fail("AES key must be 32 bytes, got " + std::to_string(key.size()));
    if (iv.size() != Aes256Cbc::IV_SIZE)
        return Fail("AES IV must be 16 bytes, got " + std::to_string(iv.size()));
    // Padding always adds at least one byte, so even empty plain text encrypts to 16 bytes; a
    // cipher text of 0 or 20 bytes cannot be complete.
    if (!encrypt && (input.empty() || input.size() % Aes256Cbc::BLOCK_SIZE != 0)) {
        return Fail("Cipher text length " + std::to_string(input.size()) +
                    " is not a positive multiple of 16");
    }
    // The EVP calls count in int. The two blocks of slack keep written + last within its range as
    // well.
    if (input.size() >
        static_cast<std::size_t>(std::numeric_limits<int>::max() - 2 * Aes256Cbc::BLOCK_SIZE)) {
        return Fail("Data too large for AES");
    }
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) return Fail("Cannot create a cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        return Fail("Cannot initialise AES-256-CBC");
    }
    // One spare block, because 16 plain bytes encrypt to 32.
    Aes256Cbc::Bytes output(input.size() + Aes256Cbc::BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return Fail(encrypt ? "Encryption failed" : "Decryption failed");
    }
    int last = 0;
    // Encrypting, this writes the padded last block; decrypting, it checks the padding and
    // releases the block that the update held back.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        return Fail(encrypt ? "Encryption failed"
                            : "Decryption failed: bad padding (wrong key or damaged data)");
    }
    // Decrypting 32 bytes that hold 20 of plain text, the update writes 16 and the final step 4,
    // so 48 shrinks to 20.
    output.resize(static_cast<std::size_t>(written + last));
    return {true, std::move(output), {}};
}

}  // namespace

Aes256Cbc::Result Aes256Cbc::Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> iv) {
    return Run(true, plain, key, iv);
}

Aes256Cbc::Result Aes256Cbc::Encrypt(std::string_view plain, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> iv) {
    return Run(true, std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), key, iv);
}

Aes256Cbc::Result Aes256Cbc::Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace engine
