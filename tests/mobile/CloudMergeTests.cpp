/*
 * Checks how CloudMerge::Run settles a changed key whose cloud and local values may differ. Each
 * table row names the state of both sides; the test turns them into bytes, puts them in a
 * FakeCloud snapshot, runs the merge and compares the log line, the value set and the returned
 * keys. Of two readable records under a known key, the later timestamp wins. Separate tests cover
 * a report with no keys, a key that cannot be read, and aliases kept out of the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mobile/CloudMerge.h"
#include "mobile/CloudMergeTestSupport.h"
#include "mobile/MobileTestSupport.h"

using engine::CloudKeyValueStore;
using mobile_test::Bytes;
using mobile_test::FakeCloud;
using mobile_test::Garbage;
using mobile_test::Record;
using Kind = CloudRecordKey::Kind;

namespace {

// One side of a key: no value, a zero-length value, bytes that do not decrypt, or a record.
struct Side {
    enum { None, Empty, Damaged, Stamped } what = None;
    std::int64_t timestamp = 0;
};
constexpr Side NONE{Side::None};
constexpr Side EMPTY{Side::Empty};
constexpr Side DAMAGED{Side::Damaged};
constexpr Side At(std::int64_t ticks) { return Side{Side::Stamped, ticks}; }

enum class Winner { Nothing, Local, Cloud };

struct MergeCase {
    const char* name;
    const char* key;
    Kind kind;  // of the records on both sides
    Side cloud;
    Side local;
    const char* line;
    Winner winner;
    // Whether Run returns the key; true in each row except those the local value wins, even where
    // nothing is set.
    bool replaced;
};

const MergeCase CASES[] = {
    {"OnlyLocal", "LocalPlayer_player", Kind::Player, NONE, At(5), "01: used LOCAL", Winner::Local, false},
    {"OnlyCloud", "LocalPlayer_player", Kind::Player, At(5), NONE, "02: used CLOUD", Winner::Cloud, true},
    {"Neither", "LocalPlayer_player", Kind::Player, NONE, NONE, "09: both cloud and local are null",
     Winner::Nothing, true},
    {"DeletedInCloudStaysDeleted", "Ada_state", Kind::GameInProgress, EMPTY, At(5), "10: deleted in CLOUD",
     Winner::Cloud, true},
    {"DeletedHereTakesTheCloudRecord", "Ada_state", Kind::GameInProgress, At(5), EMPTY, "04: used CLOUD",
     Winner::Cloud, true},
    {"BothEmpty", "Ada_state", Kind::GameInProgress, EMPTY, EMPTY, "07: seems like both are null",
     Winner::Nothing, true},
    {"DamagedCloud", "Ada_player", Kind::Player, DAMAGED, At(5), "03: used LOCAL", Winner::Local, false},
    {"DamagedLocal", "Ada_player", Kind::Player, At(5), DAMAGED, "04: used CLOUD", Winner::Cloud, true},
    {"BothDamaged", "Ada_player", Kind::Player, DAMAGED, DAMAGED, "07: seems like both are null",
     Winner::Nothing, true},
    {"LocalNewer", "Ada_player", Kind::Player, At(5), At(6), "05: used LOCAL", Winner::Local, false},
    {"CloudNewer", "Ada_player", Kind::Player, At(6), At(5), "06: used CLOUD", Winner::Cloud, true},
    {"SameTime", "Ada_player", Kind::Player, At(6), At(6), "06: seems like they similar", Winner::Nothing,
     true},
    {"UnknownKeyBothSides", "Ada_highscores", Kind::Player, At(6), At(5), "08: key not recognized",
     Winner::Nothing, true},
    {"UnknownKeyOneSide", "Ada_highscores", Kind::Player, At(6), NONE, "02: used CLOUD", Winner::Cloud, true},
    // The save name at the key's end decides, whatever the alias holds.
    {"LocalPlayerSandboxGame", "LocalPlayer_state_sandbox", Kind::GameInProgress, At(6), At(5),
     "06: used CLOUD", Winner::Cloud, true},
    {"AliasPlayerOwnsAGame", "player_state", Kind::GameInProgress, At(5), At(6), "05: used LOCAL",
     Winner::Local, false},
    {"AliasEndingInState", "Ada_state_sandbox", Kind::SandboxSettings, At(6), At(5), "06: used CLOUD",
     Winner::Cloud, true},
    {"SurvivorSettings", "Ada_survivor", Kind::SurvivorSettings, At(5), At(6), "05: used LOCAL",
     Winner::Local, false},
};

// Call this through ValueOf, which sorts out None first; here None would reach the default branch
// and become a record with timestamp 0.
Bytes BytesOf(const Side& side, Kind kind) {
    switch (side.what) {
        case Side::Empty:
            return {};
        case Side::Damaged:
            return Garbage();
        default:
            return Record(kind, side.timestamp);
    }
}

std::optional<Bytes> ValueOf(const Side& side, Kind kind) {
    if (side.what == Side::None) return std::nullopt;
    return BytesOf(side, kind);
}

class CloudMergeTest : public mobile_test::MobileTest {};
class MergeTable : public mobile_test::MobileTest, public ::testing::WithParamInterface<MergeCase> {};

}  // namespace

TEST_P(MergeTable, SetsTheWinnerAsItWasRead) {
    const MergeCase& c = GetParam();
    FakeCloud cloud;
    // The cloud value comes first, then the local one. The kind picks the key pair of the records,
    // so for a key it knows, Run must find the matching pair from the key's name to decrypt them.
    cloud.snapshots[c.key] = {ValueOf(c.cloud, c.kind), ValueOf(c.local, c.kind)};
    // "Ada" is signed in; "Ada_state" is the owner "Ada_state" would be for an alias ending in "_state".
    const std::vector<std::string> owners = {
        "LocalPlayer", std::string(c.key).starts_with("Ada_state_") ? "Ada_state" : "Ada"};

    const std::vector<std::string> replaced =
        CloudMerge::Run(cloud, {CloudKeyValueStore::ChangeReason::ServerChange, {c.key}}, owners);

    EXPECT_TRUE(log.Contains("[MobileServices] " + std::string(c.line))) << c.line;
    if (c.winner == Winner::Nothing) {
        EXPECT_TRUE(cloud.sets.empty());
    } else {
        ASSERT_EQ(cloud.sets.size(), 1u);
        EXPECT_EQ(cloud.sets[0].first, c.key);
        // A row must not name a side of None as the winner, since the optional is dereferenced
        // below. An empty value is fine: DeletedInCloudStaysDeleted expects zero bytes to be set.
        const std::optional<Bytes>& winner =
            c.winner == Winner::Cloud ? cloud.snapshots[c.key].cloud : cloud.snapshots[c.key].local;
        EXPECT_EQ(cloud.sets[0].second, *winner);  // the bytes as read, not encrypted again
    }
    EXPECT_EQ(replaced, c.replaced ? std::vector<std::string>{c.key} : std::vector<std::string>{});
    // Each damaged side logs one error, so BothDamaged expects 2; empty and missing values add
    // none.
    EXPECT_EQ(log.Errors(), (c.cloud.what == Side::Damaged) + (c.local.what == Side::Damaged));
}

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(CloudMerge, MergeTable, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudMergeTest, AReportWithoutKeysLogsOnlyItsReason) {
    FakeCloud cloud;
    CloudMerge::Run(cloud, {CloudKeyValueStore::ChangeReason::InitialSyncChange, {}}, {"LocalPlayer"});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"[MobileServices] Saved data change reason: InitialSyncChange"}));
}

TEST_F(CloudMergeTest, AnUnreadableKeyIsSkippedAndTheOthersStillMerge) {
    FakeCloud cloud;
    // The unreadable key comes first in the report, so the second is merged only if Run goes on
    // after it.
    cloud.unreadable.insert("LocalPlayer_sandbox");
    cloud.snapshots["LocalPlayer_player"] = {Record(Kind::Player, 9), Record(Kind::Player, 8)};
    CloudMerge::Run(
        cloud,
        {CloudKeyValueStore::ChangeReason::ServerChange, {"LocalPlayer_sandbox", "LocalPlayer_player"}},
        {"LocalPlayer"});
    ASSERT_EQ(cloud.sets.size(), 1u);
    EXPECT_EQ(cloud.sets[0].first, "LocalPlayer_player");
    EXPECT_TRUE(log.Contains("Changed key [LocalPlayer_sandbox]"));
}

TEST_F(CloudMergeTest, MergeLinesShowNoAlias) {
    FakeCloud cloud;
    cloud.snapshots["Ada Lovelace_player"] = {Record(Kind::Player, 9), std::nullopt};
    cloud.snapshots["Someone_else_stuff"] = {Record(Kind::Player, 9), std::nullopt};
    CloudMerge::Run(
        cloud,
        {CloudKeyValueStore::ChangeReason::ServerChange, {"Ada Lovelace_player", "Someone_else_stuff"}},
        {"LocalPlayer", "Ada Lovelace"});
    // The owners passed in decide what is shown: a known alias is masked and its save name kept,
    // while a key that matches no owner is hidden whole.
    EXPECT_TRUE(log.Contains("Changed key [<player>_player]"));
    EXPECT_TRUE(log.Contains("Changed key [<other key>]"));
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("Lovelace"), std::string::npos) << line;
        EXPECT_EQ(line.find("Someone"), std::string::npos) << line;
    }
}
