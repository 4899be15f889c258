/*
 * Checks the text form, the version bits and the derived seed of Guids, with random ones and with
 * fixed bytes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/random/Guid.h"

using engine::Guid;

TEST(Guid, NewGuidsAreVersion4InTheCanonicalForm) {
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant.
    const std::regex format("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::New().ToString();
        EXPECT_TRUE(std::regex_match(text, format)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, TextAndSeedFollowTheBytes) {
    const Guid guid(
        {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x4d, 0xef, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    EXPECT_EQ(guid.ToString(), "12345678-9abc-4def-8001-020304050607");
    // 0x12345678 ^ 0x9abc4def ^ 0x80010203 ^ 0x04050607
    EXPECT_EQ(guid.Seed(), static_cast<std::int32_t>(0x0c8c1f93u));
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // XOR of zero words is zero, so a default Guid has seed 0.
    EXPECT_EQ(Guid().Seed(), 0);
}

TEST(Guid, NewSeedsDiffer) {
    std::set<std::int32_t> seeds;
    for (int i = 0; i < 50; ++i) seeds.insert(Guid::NewSeed());
    EXPECT_GT(seeds.size(), 45u);
}
