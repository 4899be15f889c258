/*
 * Checks how a cloud record key, an owner followed by a save name, is sorted into a kind and
 * written to the log. Both calls take the key and the list of known owners: a known owner is cut
 * off the front before the rest is read, while a key with an unknown owner is judged by its
 * ending. The log form keeps the save name but replaces the owner.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mobile/CloudRecordKey.h"

using Kind = CloudRecordKey::Kind;

TEST(CloudRecordKey, TheSaveNameAtTheEndDecides) {
    const std::vector<std::string> owners = {"LocalPlayer", "Ada"};
    const std::vector<std::pair<std::string, std::optional<Kind>>> cases = {
        {"LocalPlayer_player", Kind::Player},
        {"Ada_player", Kind::Player},
        {"Ada_state", Kind::GameInProgress},
        {"LocalPlayer_state_sandbox", Kind::GameInProgress},
        {"LocalPlayer_state_survivor", Kind::GameInProgress},
        {"Ada_sandbox", Kind::SandboxSettings},
        {"Ada_survivor", Kind::SurvivorSettings},
        // Owners nobody here knows: only the end counts.
        {"player_state", Kind::GameInProgress},
        {"sandbox_player", Kind::Player},
        {"Old_alias_survivor", Kind::SurvivorSettings},
        {"Ada_highscores", std::nullopt},
        {"player", std::nullopt},
        {"Ada_statesandbox", std::nullopt},
    };
    for (const auto& [key, kind] : cases) EXPECT_EQ(CloudRecordKey::KindOf(key, owners), kind) << key;
}

TEST(CloudRecordKey, AKnownOwnerIsTakenOffFirst) {
    // Signed in as "Bob_state": his sandbox settings are not a game in progress.
    EXPECT_EQ(CloudRecordKey::KindOf("Bob_state_sandbox", {"LocalPlayer", "Bob_state"}),
              Kind::SandboxSettings);
    // With only Bob known, what is left of the same key is state_sandbox, a game in progress, so
    // the owner list alone changes the answer.
    EXPECT_EQ(CloudRecordKey::KindOf("Bob_state_sandbox", {"LocalPlayer", "Bob"}), Kind::GameInProgress);
    // With both owners known the longer one wins, as a key cannot belong to both.
    EXPECT_EQ(CloudRecordKey::KindOf("Bob_state_survivor", {"Bob", "Bob_state"}), Kind::SurvivorSettings);
}

TEST(CloudRecordKey, LogFormHidesEveryOwnerButTheSignedOutOne) {
    const std::vector<std::string> owners = {"LocalPlayer", "Ada"};
    EXPECT_EQ(CloudRecordKey::ForLog("LocalPlayer_state_sandbox", owners), "LocalPlayer_state_sandbox");
    EXPECT_EQ(CloudRecordKey::ForLog("Ada_player", owners), "<player>_player");
    EXPECT_EQ(CloudRecordKey::ForLog("Someone_sandbox", owners), "<player>_sandbox");
    // An unrecognised ending hides the whole key although Ada is a known owner, so neither part
    // reaches the log.
    EXPECT_EQ(CloudRecordKey::ForLog("Ada_secret", owners), "<other key>");
}
