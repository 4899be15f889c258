#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// AES-256 in CBC mode with PKCS7 padding (OpenSSL EVP), the cipher of the saved records. The cipher
// text is the bare blocks: no header, no length, no IV in front; its length is the plain length
// rounded up to the next multiple of 16, a full block of padding when it already is one.
// Nothing here throws: wrong key or IV lengths, damaged data and bad padding come back as errors.
class Aes256Cbc {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t IV_SIZE = 16;
    static constexpr std::size_t BLOCK_SIZE = 16;

    using Bytes = std::vector<std::uint8_t>;

    struct Result {
        bool ok = false;
        Bytes bytes;        // the output on success, empty otherwise
        std::string error;  // why it failed

        explicit operator bool() const { return ok; }
    };

    static Result Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                          std::span<const std::uint8_t> iv);
    static Result Encrypt(std::string_view plain, std::span<const std::uint8_t> key,
                          std::span<const std::uint8_t> iv);
    // A wrong key usually shows as bad padding; about one wrong key in 256 passes the padding check
    // and gives garbage, which the record's own parsing rejects.
    static Result Decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                          std::span<const std::uint8_t> iv);
};

}  // namespace engine
