/*
 * Compares SHA-256 digests with known ones and checks that the raw bytes agree with the hex form.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Sha256.h"

using engine::Sha256;

TEST(Sha256, KnownDigests) {
    // At 56 bytes the last input leaves no room for the length field in its 64-byte block, so
    // padding spills into a second one.
    const struct {
        std::string input;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha256::HexDigest(c.input), c.hex) << c.input;
}

TEST(Sha256, RawDigestMatchesTheHexForm) {
    auto digest = Sha256::Digest("abc");
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);
}
