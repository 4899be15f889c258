/*
 * Checks AES-256 in CBC mode with PKCS7 padding through round trips, a standard vector and input
 * that must be refused. Encrypt() and Decrypt() report failure in their result, which then tests
 * as false and carries a reason in `error`. KEY and IV are fixed patterns, so the outputs are the
 * same on each run.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/crypto/Aes256Cbc.h"

using engine::Aes256Cbc;
using Bytes = Aes256Cbc::Bytes;

namespace {

// Counts up by one from `first` and wraps from 255 to 0, so a run of 1000 bytes repeats itself
// after 256.
Bytes Sequence(std::size_t length, std::uint8_t first) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// AES-256 takes a 32-byte key, and the IV is one 16-byte block.
const Bytes KEY = Sequence(32, 1);
const Bytes IV = Sequence(16, 100);

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Two digits make a byte, so "603d" gives 0x60 and 0x3d; an odd digit at the end would be
    // dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

TEST(Aes256Cbc, RoundTripsPadToTheNextFullBlock) {
    // Padding adds 1 to 16 bytes, so a text that already fills its last block gains a whole one:
    // 16 becomes 32, while 1000 needs only 8 more to reach 1008.
    const struct {
        std::size_t plain;
        std::size_t cipher;
    } cases[] = {{0, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (const auto& c : cases) {
        const Bytes plain = Sequence(c.plain, 7);
        auto encrypted = Aes256Cbc::Encrypt(plain, KEY, IV);
        ASSERT_TRUE(encrypted) << encrypted.error;
        EXPECT_EQ(encrypted.bytes.size(), c.cipher) << "plain length " << c.plain;
        auto decrypted = Aes256Cbc::Decrypt(encrypted.bytes, KEY, IV);
        ASSERT_TRUE(decrypted) << decrypted.error;
        EXPECT_EQ(decrypted.bytes, plain);
    }
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block; the second block of our output is the
// PKCS7 padding block.
TEST(Aes256Cbc, MatchesTheStandardTestVector) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto encrypted = Aes256Cbc::Encrypt(plain, key, iv);
    ASSERT_TRUE(encrypted);
    ASSERT_EQ(encrypted.bytes.size(), 32u);
    EXPECT_EQ(Bytes(encrypted.bytes.begin(), encrypted.bytes.begin() + 16),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(Aes256Cbc, SameInputGivesTheSameBytes) {
    EXPECT_EQ(Aes256Cbc::Encrypt("{\"version\":1}", KEY, IV).bytes,
              Aes256Cbc::Encrypt("{\"version\":1}", KEY, IV).bytes);
}

TEST(Aes256Cbc, WrongKeyFailsCleanly) {
    auto encrypted = Aes256Cbc::Encrypt("{\"turn\":12,\"mission\":\"m1\"}", KEY, IV);
    ASSERT_TRUE(encrypted);
    // The length is right, so the failure shows up in the padding: under another key the last
    // block does not decrypt to a valid PKCS7 ending.
    const Bytes otherKey = Sequence(32, 2);
    auto decrypted = Aes256Cbc::Decrypt(encrypted.bytes, otherKey, IV);
    EXPECT_FALSE(decrypted);
    EXPECT_TRUE(decrypted.bytes.empty());
    EXPECT_NE(decrypted.error.find("bad padding"), std::string::npos) << decrypted.error;
}

TEST(Aes256Cbc, DamagedOrMisshapenInputFailsWithAReason) {
    const Bytes cipher = Aes256Cbc::Encrypt("some record text", KEY, IV).bytes;
    // One byte less, and the length is no longer a multiple of 16.
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    Bytes lastBlockDamaged = cipher;
    // One changed byte scrambles the whole decrypted block, padding included.
    lastBlockDamaged.back() ^= 0x5A;
    const struct {
        const char* name;
        Bytes cipher;
        Bytes key;
        Bytes iv;
    } cases[] = {
        {"empty", {}, KEY, IV},
        {"truncated", truncated, KEY, IV},
        {"damaged last block", lastBlockDamaged, KEY, IV},
        {"short key", cipher, Sequence(16, 1), IV},
        {"long iv", cipher, KEY, Sequence(17, 1)},
    };
    for (const auto& c : cases) {
        auto result = Aes256Cbc::Decrypt(c.cipher, c.key, c.iv);
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
    EXPECT_FALSE(Aes256Cbc::Encrypt("x", Sequence(31, 0), IV));
    EXPECT_FALSE(Aes256Cbc::Encrypt("x", KEY, Bytes{}));
}
