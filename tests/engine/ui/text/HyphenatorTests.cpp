/*
 * Checks where words may be broken, in languages with patterns and without, and how the patterns
 * get loaded. ForLanguage answers with the patterns ready, while LoadInBackground leaves the work
 * to a worker and IfLoaded shows the result only once the main thread has drained its queue.
 * Loaded patterns and their folder are static state shared by the tests, so the loading test first
 * forgets what earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/Settings.h"
#include "engine/ui/text/Hyphenator.h"
#include "support/ScopedVariable.h"

namespace engine::ui {
namespace {

TEST(HyphenatorTest, EveryLanguageWithPatternsFindsBreakPoints) {
    struct Case {
        const char* language;
        std::u32string word;
    };
    const Case cases[] = {{"English", U"hyphenation"},  {"German", U"Schifffahrtsgesellschaft"},
                          {"French", U"développement"}, {"Italian", U"costruzione"},
                          {"Spanish", U"construcción"}, {"Polish", U"budowniczy"},
                          {"Ukrainian", U"будівництво"}};
    for (const Case& c : cases) {
        const Hyphenator& hyphenator = Hyphenator::ForLanguage(c.language);
        ASSERT_TRUE(hyphenator.HasPatterns()) << c.language;
        const std::vector<int> points = hyphenator.BreakPoints(c.word);
        EXPECT_FALSE(points.empty()) << c.language;
        for (int point : points) {
            // A point is the number of characters before the break, so at least two stay in front
            // and three behind: the 11 letters of "hyphenation" allow 2 to 8.
            EXPECT_GE(point, 2) << c.language;
            EXPECT_LE(point, static_cast<int>(c.word.size()) - 3) << c.language;
        }
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    }
}

TEST(HyphenatorTest, KnownEnglishBreaks) {
    // hy-phen-ation; capitals are hyphenated like lower case.
    EXPECT_EQ(Hyphenator::ForLanguage("English").BreakPoints(U"Hyphenation"), (std::vector<int>{2, 6}));
}

TEST(HyphenatorTest, LanguagesWithoutPatternsGiveNoPoints) {
    for (const char* language : {"Turkish", "Japanese", "Korean", "ChineseSimplified", "Klingon"}) {
        const Hyphenator& hyphenator = Hyphenator::ForLanguage(language);
        EXPECT_FALSE(hyphenator.HasPatterns()) << language;
        EXPECT_TRUE(hyphenator.BreakPoints(U"anything").empty()) << language;
    }
    EXPECT_TRUE(Hyphenator::BreaksBetweenCharacters("Japanese"));
    EXPECT_FALSE(Hyphenator::BreaksBetweenCharacters("Turkish"));
}

TEST(HyphenatorTest, ShortWordsAreNeverHyphenated) {
    // Four letters leave no room, as a point would have to be at least 2 and at most 4 - 3 = 1.
    EXPECT_TRUE(Hyphenator::ForLanguage("German").BreakPoints(U"Haus").empty());
}

TEST(HyphenatorTest, PatternsLoadOnAWorkerAndTheirArrivalIsAnnounced) {
    // Laid out before the patterns arrive, text breaks unhyphenated; then the arrival is announced on
    // the main thread and the same call answers with the patterns.
    MainThreadQueue::BindToCurrentThread();
    Hyphenator::ForgetLoaded();
    MainThreadQueue::Drain();  // announcements of earlier loads
    std::vector<std::string> announced;
    // Subscribed after the drain, so only this load is recorded. Declared after the vector its
    // callback writes to, it is also destroyed before it.
    const Subscription subscription = Hyphenator::PatternsLoaded().Subscribe(
        [&](const std::string& language) { announced.push_back(language); });
    const int before = Hyphenator::LoadedCount();
    Hyphenator::LoadInBackground("Polish");
    // Bounds the wait: if nothing is announced, the loop ends and the assertion below fails
    // instead of the run hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (announced.empty() && std::chrono::steady_clock::now() < deadline) {
        // Asked before the drain, so the patterns must still be absent even when the worker has
        // already finished.
        EXPECT_FALSE(Hyphenator::IfLoaded("Polish").HasPatterns());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MainThreadQueue::Drain();
    }
    ASSERT_EQ(announced, std::vector<std::string>{"Polish"});
    EXPECT_EQ(Hyphenator::LoadedCount(), before + 1);
    EXPECT_TRUE(Hyphenator::IfLoaded("Polish").HasPatterns());
    Hyphenator::LoadInBackground("Polish");  // loaded once
    MainThreadQueue::Drain();
    EXPECT_EQ(announced.size(), 1u);
}

TEST(HyphenatorTest, ThePatternFolderIsASetting) {
    test_support::ScopedVariable folder("COLONY_HYPHENATION_PATTERNS", "/packaged/hyphen");
    // The variable has to be set before this call, since the folder is read through the settings.
    Settings::Reload();
    EXPECT_EQ(Hyphenator::PatternFolder(), "/packaged/hyphen");
    EXPECT_EQ(Hyphenator::PatternPath("German"), "/packaged/hyphen/hyph_de_DE.dic");
    // A folder set in code wins over the one from the settings.
    Hyphenator::SetPatternFolder("/tests/hyphen");
    EXPECT_EQ(Hyphenator::PatternFolder(), "/tests/hyphen");
    Hyphenator::SetPatternFolder("");
}

}  // namespace
}  // namespace engine::ui
