/*
 * Drives the language service through start-up, switches, failures and its own destruction, with
 * tables held in memory in place of files. Create returns while the first table is still loading,
 * and after Settle the outcome can be read. Tests then compare the current language, the stored
 * choice, the texts, the hyphenation patterns and the number of change events, which must move
 * together on success and stay put on failure. Much of this is reached through static members, so
 * tests that need several starts reset everything in between.
 */
#include <gmock/gmock.h>

#include "TextTestSupport.h"
#include "model/Game.h"
#include "text/Languages.h"

namespace {

using ::testing::ElementsAre;
using text_test::FakeTables;
using text_test::LogRecorder;
using text_test::Table;

class LanguagesManagerTest : public text_test::LanguagesTest {
protected:
    void SetUp() override {
        LanguagesTest::SetUp();
        // Languages left out here, such as Italian, French and Korean, have no readable table;
        // tests use them for loads that must fail, or add the table they need.
        tables.files = {
            {"/Languages/English.csv", Table({{"$Plain", "Plain"}, {"$Name", "Hello, {0}!"}})},
            {"/Languages/Polish.csv", Table({{"$Plain", "Zwykły"}, {"$Name", "Cześć, {0}!"}})},
            {"/Languages/German.csv", Table({{"$Plain", "Einfach"}})},
            {"/Languages/ChineseSimplified.csv", Table({{"$Plain", "普通"}})},
            {"/Languages/Turkish.csv", Table({{"$Plain", "Düz"}})},
        };
        tables.Install();
        // Subscribed before a test creates the service, so the first load is counted too: after a
        // normal start changed is 1.
        changes = LanguagesManager::LanguageChanged.Subscribe([this] { ++changed; });
    }

    // Gives -1 when nothing is stored, which the tests use to tell that case from a stored
    // language.
    int StoredLanguage() const {
        return engine::Preferences::GetInt(LanguagesManager::SELECTED_LANGUAGE, -1);
    }

    FakeTables tables;
    // Declared before the subscription and therefore destroyed after it, so the callback has a
    // counter to add to for as long as it is subscribed.
    int changed = 0;
    engine::Subscription changes;
};

TEST_F(LanguagesManagerTest, StartLanguageComesFromTheStoredChoiceElseTheDevice) {
    struct Case {
        int stored;  // -1: nothing stored
        const char* deviceLocale;
        int expected;
    };
    // Without a stored choice the device decides, and a language without a table gives English. A
    // stored choice wins over the device, and one that cannot be used gives English rather than
    // the device's language: 30 with "pl_PL" ends in English, not Polish. Every kind of Chinese
    // ends in Simplified.
    const Case cases[] = {
        {-1, "zh_CN.UTF-8", Languages::ChineseSimplified},
        {-1, "zh_TW.UTF-8", Languages::ChineseSimplified},
        {-1, "zh", Languages::ChineseSimplified},
        {-1, "ru_RU.UTF-8", Languages::English},
        {-1, "C", Languages::English},
        {-1, "de_DE.UTF-8", Languages::German},
        {Languages::Polish, "de_DE.UTF-8", Languages::Polish},
        {Languages::ChineseTraditional, "en_US", Languages::ChineseSimplified},
        {Languages::Chinese, "en_US", Languages::ChineseSimplified},
        // Numbers we ship no table for, as an older or damaged install may have stored them.
        {99, "de_DE.UTF-8", Languages::English},
        {-7, "de_DE.UTF-8", Languages::English},
        {30, "pl_PL", Languages::English},
    };
    for (const Case& c : cases) {
        // Each row is a start of its own, so the state is reset, the tables are installed again
        // and the list of reads is emptied.
        ResetAll();
        tables.Install();
        tables.reads.clear();
        // A row with -1 leaves the preference absent instead of storing the number -1, which would
        // test a damaged value.
        if (c.stored != -1) engine::Preferences::SetInt(LanguagesManager::SELECTED_LANGUAGE, c.stored);
        // LC_ALL is asked before the other locale variables, so whatever the machine has in LANG
        // does not matter.
        setenv("LC_ALL", c.deviceLocale, 1);

        const LanguagesManager& manager = Create();
        ASSERT_TRUE(Settle(manager));

        SCOPED_TRACE(std::to_string(c.stored) + " / " + c.deviceLocale);
        // A single read shows that the language is settled before loading begins, with no English
        // table loaded on the way.
        EXPECT_THAT(tables.reads, ElementsAre(LanguagesManager::TablePath(c.expected)));
        EXPECT_EQ(LanguagesManager::currentLanguage(), c.expected);
        // What gets stored is the language in use, not the number found: a stored 99 is replaced
        // by English, and Traditional Chinese by Simplified.
        EXPECT_EQ(StoredLanguage(), c.expected);
        EXPECT_TRUE(LanguagesManager::Initialized());
    }
}

TEST_F(LanguagesManagerTest, FirstTableLoadedMarksTheServiceReadyOnce) {
    engine::Preferences::SetInt(LanguagesManager::SELECTED_LANGUAGE, Languages::Polish);
    LogRecorder log;
    const LanguagesManager& manager = Create();

    // Settle has not been called yet, so these lines see the service while its first table is
    // loading.
    EXPECT_TRUE(manager.IsSwitching());
    EXPECT_FALSE(LanguagesManager::Initialized());
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "$Plain");  // nothing loaded yet: keys show

    ASSERT_TRUE(Settle(manager));
    EXPECT_TRUE(LanguagesManager::Initialized());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Zwykły");
    EXPECT_TRUE(log.Contains("Language switched to [Polish]"));
}

TEST_F(LanguagesManagerTest, LocalizeAnswersTheTextTheKeyOrTheUnformattedText) {
    // Replaced before Create, because the table is read when the service starts.
    tables.files["/Languages/English.csv"] = Table({
        {"$Plain", "Plain"},
        {"$Name", "Hello, {0}!"},
        {"$Two", "{0} and {1}"},
        {"$Escaped", "{{literal}} {0}"},
        {"$Broken", "{0"},
        {"$Aligned", "[{0,4}|{1,-3}]"},
    });
    ASSERT_TRUE(Settle(Create()));

    struct Case {
        std::string key;
        std::vector<std::string> arguments;
        std::string expected;
        bool logged;
    };
    // A text that cannot be formatted comes back as it stands and is logged; a missing key or a
    // surplus argument is not logged. In "$Aligned" a positive width pads on the left, so "ab" in
    // 4 places gives "  ab", and a negative one on the right, so "c" in 3 places gives "c  ".
    const Case cases[] = {
        {"", {}, "", false},
        {"", {"x"}, "", false},
        {"$Missing", {}, "$Missing", false},
        {"$Missing", {"x"}, "$Missing", false},
        {"$Plain", {"x"}, "Plain", false},    // arguments the text does not use
        {"$Name", {}, "Hello, {0}!", false},  // no arguments: no formatting pass
        {"$Name", {"Ada"}, "Hello, Ada!", false},
        {"$Two", {"a"}, "{0} and {1}", true},  // too few arguments
        {"$Escaped", {"x"}, "{literal} x", false},
        {"$Broken", {"x"}, "{0", true},
        {"$Aligned", {"ab", "c"}, "[  ab|c  ]", false},
    };
    for (const Case& c : cases) {
        // A new recorder for each row, so that a line logged for an earlier key cannot count for
        // this one.
        LogRecorder log;
        EXPECT_EQ(LanguagesManager::LocalizeWith(c.key, c.arguments), c.expected) << c.key;
        EXPECT_EQ(log.Contains("Something wrong with locale [" + c.key + "] and its arguments"), c.logged)
            << c.key;
    }
    // Localize turns its arguments into text itself, with true written as "True", while
    // LocalizeWith above takes finished strings.
    EXPECT_EQ(LanguagesManager::Localize("$Two", 3, true), "3 and True");
    EXPECT_EQ(LanguagesManager::Localize("$Two", std::string("x"), -2.5), "x and -2.5");
}

TEST_F(LanguagesManagerTest, WithoutAServiceKeysStandForThemselves) {
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "$Plain");
    EXPECT_EQ(LanguagesManager::Localize("$Name", "Ada"), "$Name");
    EXPECT_EQ(LanguagesManager::Localize(""), "");
    EXPECT_EQ(LanguagesManager::currentLanguage(), Languages::English);
    // With no service to carry it out, a request is refused even for a language that has a table.
    EXPECT_FALSE(LanguagesManager::LanguageChangeRequest(Languages::Polish));
}

TEST_F(LanguagesManagerTest, FailedSwitchKeepsThePreviousTableLanguageAndPatterns) {
    std::vector<std::string> applied;
    // SetApplier reports the current patterns at once, so applied has an entry before the first
    // switch.
    HyphenationHook::SetApplier([&](const std::string& patterns) { applied.push_back(patterns); });
    tables.files["/Languages/French.csv"] =
        "key,additional information,text\n$Plain,,Simple\n";  // no "value"
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));
    const std::string englishPatterns = HyphenationHook::Current();
    ASSERT_EQ(englishPatterns, "English");

    struct Case {
        int language;
        const char* logged;
    };
    // A switch can fail at two points: the reader gives no text, or the parser rejects the text it
    // gets. Both must leave the same state behind.
    const Case cases[] = {
        {Languages::Italian,
         "Android => Failed to load language file: /Languages/Italian.csv"},  // unreadable
        {Languages::French, "Language table [French] rejected"},              // bad header
    };
    for (const Case& c : cases) {
        LogRecorder log;
        // True means that the request was taken on, not that the switch will succeed; the failure
        // shows only after Settle.
        EXPECT_TRUE(LanguagesManager::LanguageChangeRequest(c.language));
        EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Plain");  // the old table serves while it loads
        ASSERT_TRUE(Settle(manager));

        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(LanguagesManager::currentLanguage(), Languages::English);
        EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Plain");
        // The choice is stored after a table has loaded. Storing it on request would make the next
        // start try the failing language.
        EXPECT_EQ(StoredLanguage(), Languages::English);
        EXPECT_EQ(HyphenationHook::Current(), englishPatterns);
        // Still 1 from the first load: a failed switch raises no change.
        EXPECT_EQ(changed, 1);
    }

    // The next request is accepted as usual.
    EXPECT_TRUE(LanguagesManager::LanguageChangeRequest(Languages::Polish));
    ASSERT_TRUE(Settle(manager));
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Zwykły");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(applied.back(), "Polish");
}

TEST_F(LanguagesManagerTest, EachSuccessfulSwitchRaisesTheChangeOnceAfterCachedWordsAreCleared) {
    std::vector<std::string> order;
    // These are two separate events, so the recorded order comes from the service raising the
    // model's event first, not from the order of subscribing here.
    engine::Subscription model = Localizer::LanguageChanged().Subscribe([&] { order.push_back("model"); });
    engine::Subscription views =
        LanguagesManager::LanguageChanged.Subscribe([&] { order.push_back("views"); });
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));

    // German is asked for twice, each time after the switch before it has settled, so the second
    // request loads and reports again although the language stays the same.
    for (int language : {Languages::Polish, Languages::Italian, Languages::German, Languages::German}) {
        LanguagesManager::LanguageChangeRequest(language);
        ASSERT_TRUE(Settle(manager));
    }
    // English, Polish, German, German again; Italian has no table.
    EXPECT_EQ(changed, 4);
    EXPECT_THAT(order, ElementsAre("model", "views", "model", "views", "model", "views", "model", "views"));
}

TEST_F(LanguagesManagerTest, ChangeRequestsFoldChineseAndRefuseLanguagesWithoutATable) {
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));
    struct Case {
        int requested;
        bool accepted;
        int current;
    };
    // The rows run on one service, so a refused row must leave the language that the first row
    // set.
    const Case cases[] = {
        {Languages::ChineseTraditional, true, Languages::ChineseSimplified},
        {30, false, Languages::ChineseSimplified},  // Russian
        {-1, false, Languages::ChineseSimplified},
        {99, false, Languages::ChineseSimplified},
        {Languages::Polish, true, Languages::Polish},
    };
    for (const Case& c : cases) {
        tables.reads.clear();
        EXPECT_EQ(LanguagesManager::LanguageChangeRequest(c.requested), c.accepted) << c.requested;
        ASSERT_TRUE(Settle(manager));
        EXPECT_EQ(LanguagesManager::currentLanguage(), c.current) << c.requested;
        // An accepted request reads one table. A refused one reads none, so it is turned down
        // before any loading starts.
        EXPECT_EQ(tables.reads.size(), c.accepted ? 1U : 0U) << c.requested;
    }
    EXPECT_TRUE(LanguagesManager::IsCurrentLanguage(Languages::Polish));
    EXPECT_FALSE(LanguagesManager::IsCurrentLanguage(Languages::English));
}

TEST_F(LanguagesManagerTest, IsCurrentLanguageCountsEveryChineseAsSimplified) {
    engine::Preferences::SetInt(LanguagesManager::SELECTED_LANGUAGE, Languages::ChineseSimplified);
    ASSERT_TRUE(Settle(Create()));
    // The service holds Simplified, and asking for any of the three Chinese numbers must match it.
    for (int chinese : {Languages::Chinese, Languages::ChineseSimplified, Languages::ChineseTraditional}) {
        EXPECT_TRUE(LanguagesManager::IsCurrentLanguage(chinese)) << chinese;
    }
    EXPECT_FALSE(LanguagesManager::IsCurrentLanguage(Languages::Japanese));
}

TEST_F(LanguagesManagerTest, OneSwitchRunsAtATimeAndTheNewestWaitingRequestFollows) {
    LanguagesManager& manager = Create();
    ASSERT_TRUE(manager.IsSwitching());  // English is loading
    // Both requests are accepted, but only one can wait: Polish takes the place of Turkish, whose
    // table is never read.
    EXPECT_TRUE(LanguagesManager::LanguageChangeRequest(Languages::Turkish));
    EXPECT_TRUE(LanguagesManager::LanguageChangeRequest(Languages::Polish));
    EXPECT_THAT(tables.reads, ElementsAre("/Languages/English.csv"));

    ASSERT_TRUE(Settle(manager));
    EXPECT_THAT(tables.reads, ElementsAre("/Languages/English.csv", "/Languages/Polish.csv"));
    EXPECT_EQ(LanguagesManager::currentLanguage(), Languages::Polish);
    // One change for English and one for Polish; the request that was replaced raises none.
    EXPECT_EQ(changed, 2);

    // A request for the language that is already loading's result is not run twice.
    tables.reads.clear();
    // Nothing is loading now, so the first request starts at once. The second finds German already
    // on its way and adds no read.
    LanguagesManager::LanguageChangeRequest(Languages::German);
    LanguagesManager::LanguageChangeRequest(Languages::German);
    ASSERT_TRUE(Settle(manager));
    EXPECT_THAT(tables.reads, ElementsAre("/Languages/German.csv"));
}

TEST_F(LanguagesManagerTest, FailedFirstLoadFallsBackToEnglishWithoutForgettingTheChoice) {
    engine::Preferences::SetInt(LanguagesManager::SELECTED_LANGUAGE, Languages::Korean);  // no table
    LogRecorder log;
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));

    // The stored choice is tried first and English only after it has failed.
    EXPECT_THAT(tables.reads, ElementsAre("/Languages/Korean.csv", "/Languages/English.csv"));
    EXPECT_TRUE(LanguagesManager::Initialized());
    // The failed attempt raises nothing; the one change belongs to English.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(LanguagesManager::currentLanguage(), Languages::English);
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Plain");
    // A successful load normally stores its language, but the fallback must not, or a single
    // failed start would wipe out the player's choice.
    EXPECT_EQ(StoredLanguage(), Languages::Korean);  // tried again at the next start
    EXPECT_TRUE(log.Contains("Falling back to English"));
}

TEST_F(LanguagesManagerTest, WithNoReadableTableStartUpGoesOnShowingKeys) {
    // This removes English too, so the fallback fails as well as the first attempt.
    tables.files.clear();
    LogRecorder log;
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));

    // The service becomes ready and raises its change even without a table, so anything that waits
    // for either at start-up can go on.
    EXPECT_TRUE(LanguagesManager::Initialized());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "$Plain");
    EXPECT_EQ(StoredLanguage(), -1);
    EXPECT_TRUE(log.Contains("No language table could be loaded"));

    // A later switch that works loads normally, without a second fallback.
    tables.files["/Languages/Polish.csv"] = Table({{"$Plain", "Zwykły"}});
    tables.reads.clear();
    EXPECT_TRUE(LanguagesManager::LanguageChangeRequest(Languages::Polish));
    ASSERT_TRUE(Settle(manager));
    EXPECT_THAT(tables.reads, ElementsAre("/Languages/Polish.csv"));
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "Zwykły");
}

TEST_F(LanguagesManagerTest, HyphenationPatternsFollowTheLanguage) {
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));
    EXPECT_EQ(HyphenationHook::Current(), "English");
    // Turkish has patterns of its own (none), so German or Polish rules never carry over to it.
    for (int language :
         {Languages::Polish, Languages::Turkish, Languages::German, Languages::ChineseSimplified}) {
        LanguagesManager::LanguageChangeRequest(language);
        ASSERT_TRUE(Settle(manager));
        EXPECT_EQ(HyphenationHook::Current(), Languages::Name(language));
    }
}

TEST_F(LanguagesManagerTest, ModelNamesAreLookedUpThroughTheServiceAndRefreshedOnAChange) {
    Game::BuildingInfo info;
    info.name = "$Plain";
    // Stands in for the model, which drops its looked-up names when told of a change.
    engine::Subscription clearCache = Localizer::LanguageChanged().Subscribe([&] { info.ClearCache(); });
    LanguagesManager& manager = Create();
    ASSERT_TRUE(Settle(manager));
    EXPECT_EQ(Localizer::Localize("$Plain"), "Plain");
    // Looks the name up before the switch, so that a cached "Plain" would show in the check after
    // it.
    EXPECT_EQ(info.localizedName(), "Plain");

    std::string seenByViews;
    engine::Subscription view =
        LanguagesManager::LanguageChanged.Subscribe([&] { seenByViews = info.localizedName(); });
    LanguagesManager::LanguageChangeRequest(Languages::Polish);
    ASSERT_TRUE(Settle(manager));
    // The view read the name inside its own callback. It finds the new text because the model's
    // event, which clears the name, is raised before the one for views.
    EXPECT_EQ(seenByViews, "Zwykły");

    engine::Destroy(manager);
    engine::World::Frame();
    // The service must withdraw the lookup it gave to Localizer when it goes; from then on keys
    // stand for themselves again.
    EXPECT_EQ(Localizer::Localize("$Plain"), "$Plain");
}

TEST_F(LanguagesManagerTest, ServiceDestroyedWhileLoadingStopsTheSwitchQuietly) {
    bool answer = false;
    // This reader holds its answer back until the test sets the flag, which keeps the load open
    // for as long as needed.
    LanguagesManager::SetTableReader([&answer](std::string) -> engine::Task<std::optional<std::string>> {
        co_await engine::WaitUntil([&answer] { return answer; });
        co_return Table({{"$Plain", "Plain"}});
    });
    LanguagesManager& manager = Create();
    ASSERT_TRUE(manager.IsSwitching());
    engine::Destroy(manager);
    engine::World::Frame();  // the service goes at the end of this frame, its switch with it
    answer = true;
    // The reader could answer now, so a switch that had outlived the service would finish in these
    // frames and show in the checks below.
    for (int frame = 0; frame < 3; ++frame) engine::World::Frame();

    EXPECT_FALSE(LanguagesManager::Initialized());
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(LanguagesManager::Localize("$Plain"), "$Plain");
    EXPECT_FALSE(LanguagesManager::LanguageChangeRequest(Languages::Polish));
}

TEST_F(LanguagesManagerTest, StartUpHookCreatesAKeptServiceThatReadsThePackagedTables) {
    LanguagesManager::SetTableReader(nullptr);  // the real packaged-content reader
    engine::Files::SetContentPath(std::string(COLONY_FIXTURES_DIR) + "/languages");
    engine::Preferences::SetInt(LanguagesManager::SELECTED_LANGUAGE, Languages::Polish);
    // Empty scenes are enough: the test needs two names to move between.
    engine::SceneManager::Register("Preload", [](engine::Scene&) {});
    engine::SceneManager::Register("Start", [](engine::Scene&) {});
    // Must come before the world starts, since the service is to be created by the start-up
    // itself; the test never calls Create.
    LanguagesManager::RegisterTemplate();

    engine::World::Start("Preload");
    // Changing the scene tests that the service is kept: one belonging to "Preload" alone would be
    // gone when FindFirst looks for it.
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(RunUntil([] { return LanguagesManager::Initialized(); }));

    auto* manager = engine::SceneManager::FindFirst<LanguagesManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().Name(), "Languages Manager");
    // These texts are in the Polish fixture file and not in the fake tables, so they prove that
    // the real reader was used.
    EXPECT_EQ(LanguagesManager::Localize("$Comma"), "Tak, jasne");
    EXPECT_EQ(LanguagesManager::Localize("$Args", "Ola"), "Witaj, Ola!");
}

}  // namespace
