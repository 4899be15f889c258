/*
 * Checks how the card service settings are put together from settings.json in the user data folder
 * and from environment variables. Each test writes the file, sets variables or does neither, and
 * then reads the settings anew. A variable overrides the file for all report types at once, while
 * the file can give each type its own values.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "diagnostics/CardServiceSettings.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"

namespace {

using test_support::ScopedVariable;

class CardServiceSettingsTest : public diagnostics_test::DiagnosticsTest {
protected:
    // The reload makes the settings store take in the new text; without it a read could still see
    // what was loaded in SetUp.
    void WriteSettings(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(userData / "settings.json", text));
        engine::Settings::Reload();
    }
    // Every variable cleared, so the machine's own environment cannot leak into a test.
    ScopedVariable address{"COLONY_CARD_SERVICE_ADDRESS", std::nullopt};
    ScopedVariable key{"COLONY_CARD_SERVICE_KEY", std::nullopt};
    ScopedVariable token{"COLONY_CARD_SERVICE_TOKEN", std::nullopt};
    ScopedVariable board{"COLONY_CARD_SERVICE_BOARD", std::nullopt};
    ScopedVariable list{"COLONY_CARD_SERVICE_LIST", std::nullopt};
};

TEST_F(CardServiceSettingsTest, NothingSetIsNotUsable) {
    const CardServiceSettings settings = CardServiceSettings::Read();
    EXPECT_FALSE(settings.Usable());
    EXPECT_TRUE(settings.address.empty());
    // Sending is enabled unless the file says otherwise; what makes the settings unusable here is
    // the missing address and credentials.
    EXPECT_TRUE(settings.enable);
}

TEST_F(CardServiceSettingsTest, TheFileGivesEachTypeItsOwnListAndTheEnvironmentWins) {
    WriteSettings(R"({"recordKeys": {}, "cardService": {"address": "https://cards.example/", "enable": false,
        "excludeTypes": ["Crash", "Nonsense", 3],
        "Report": {"apiKey": "rk", "apiToken": "rt", "boardId": "rb", "columnId": "rl"},
        "Exception": {"apiKey": "ek", "apiToken": "et", "columnId": "el"}}})");
    CardServiceSettings settings = CardServiceSettings::Read();
    // The trailing slash is dropped, so paths can be appended in one way.
    EXPECT_EQ(settings.address, "https://cards.example");
    EXPECT_FALSE(settings.enable);
    // Of the three entries only Crash names a report type; the unknown word and the number are
    // passed over and do not spoil the list.
    EXPECT_EQ(settings.excludeTypes, std::vector<TrelloReportType>{TrelloReportType::Crash});
    EXPECT_EQ(settings.For(TrelloReportType::Report).boardId, "rb");
    EXPECT_EQ(settings.For(TrelloReportType::Exception).columnId, "el");
    EXPECT_FALSE(settings.For(TrelloReportType::Crash).HasCredentials());
    // Usable looks at address and credentials, not at the enable switch, which is off here. One
    // type with credentials is enough, since Crash has none.
    EXPECT_TRUE(settings.Usable());

    ScopedVariable envAddress("COLONY_CARD_SERVICE_ADDRESS", "http://127.0.0.1:9");
    ScopedVariable envToken("COLONY_CARD_SERVICE_TOKEN", "from-env");
    settings = CardServiceSettings::Read();
    EXPECT_EQ(settings.address, "http://127.0.0.1:9");
    // Only the token is replaced: Report keeps its key rk from the file, and Crash, which has no
    // block there, gains a token.
    EXPECT_EQ(settings.For(TrelloReportType::Report).apiToken, "from-env");
    EXPECT_EQ(settings.For(TrelloReportType::Crash).apiToken, "from-env");
    EXPECT_EQ(settings.For(TrelloReportType::Report).apiKey, "rk");
}

TEST_F(CardServiceSettingsTest, TheEnvironmentAloneServesEveryType) {
    ScopedVariable envAddress("COLONY_CARD_SERVICE_ADDRESS", "https://cards.example");
    ScopedVariable envKey("COLONY_CARD_SERVICE_KEY", "k");
    ScopedVariable envToken("COLONY_CARD_SERVICE_TOKEN", "t");
    ScopedVariable envList("COLONY_CARD_SERVICE_LIST", "l");
    const CardServiceSettings settings = CardServiceSettings::Read();
    EXPECT_TRUE(settings.Usable());
    // No board is set, so key, token and list alone count as credentials.
    for (const TrelloSettings& type : settings.types) EXPECT_TRUE(type.HasCredentials());
}

TEST_F(CardServiceSettingsTest, ADamagedFileGivesNoSettingsAndNoSecretInTheLog) {
    // The text stops before its closing braces, so it cannot be parsed. Parse errors can quote
    // their input, hence the search of the log for the token's beginning.
    WriteSettings(R"({"cardService": {"apiToken": "SECRET-IN-A-BROKEN-FILE")");
    test_support::LogRecorder log;
    EXPECT_FALSE(CardServiceSettings::Read().Usable());
    EXPECT_FALSE(log.Contains("SECRET"));
}

}  // namespace
