#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/kits/KitScript.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

using engine::KitScript;

TEST(KitScript, ParsesEntriesAndSkipsMalformedOnes) {
    test_support::LogRecorder log;
    const KitScript script = KitScript::Parse(" signIn = error ;scores=consent,,broken, =x");
    EXPECT_EQ(script.Get("signIn"), "error");
    EXPECT_EQ(script.Get("scores"), "consent");
    EXPECT_FALSE(script.Has("broken"));
    EXPECT_EQ(log.Count("needs name=value"), 2);
}

TEST(KitScript, ChooseFallsBackOnUnknownValuesWithALogLine) {
    test_support::LogRecorder log;
    const KitScript script = KitScript::Parse("cloud=sideways");
    EXPECT_EQ(script.Choose("cloud", {"available", "hang"}, "available"), "available");
    EXPECT_EQ(script.Choose("signIn", {"authenticated", "error"}, "authenticated"), "authenticated");
    EXPECT_EQ(log.Count("Unknown value 'sideways' for cloud"), 1);
}

TEST(KitScript, UnknownNamesAreLogged) {
    test_support::LogRecorder log;
    KitScript::Parse("signIn=error,sigIn=hang").WarnAboutUnknownNames({"signIn"});
    EXPECT_EQ(log.Count("Unknown script entry"), 1);
    EXPECT_TRUE(log.Contains("'sigIn'"));
}

TEST(KitScript, TheEnvironmentWinsOverSettingsEntryByEntry) {
    TempFolder folder;
    engine::Files::SetUserDataPath(folder.Path());
    ASSERT_TRUE(engine::Files::WriteAtomic(
        folder / "settings.json",
        R"({"recordKeys": {}, "kits": {"signIn": "hang", "scores": "fail", "ads": 3}})"));
    test_support::ScopedVariable env(KitScript::ENVIRONMENT, std::string("scores=consent"));
    engine::Settings::Reload();
    test_support::LogRecorder log;
    const KitScript script = KitScript::FromSettings();
    EXPECT_EQ(script.Get("signIn"), "hang");
    EXPECT_EQ(script.Get("scores"), "consent");
    EXPECT_FALSE(script.Has("ads"));
    EXPECT_TRUE(log.Contains("kits.ads: not a text"));
    engine::Files::SetUserDataPath({});
    engine::Settings::Reload();
}

TEST(KitScript, ADamagedSettingsFileGivesAnEmptyScript) {
    TempFolder folder;
    engine::Files::SetUserDataPath(folder.Path());
    ASSERT_TRUE(engine::Files::WriteAtomic(folder / "settings.json", "{not json"));
    test_support::ScopedVariable env(KitScript::ENVIRONMENT, std::nullopt);
    engine::Settings::Reload();
    const KitScript script = KitScript::FromSettings();
    EXPECT_FALSE(script.Has("signIn"));
    engine::Files::SetUserDataPath({});
    engine::Settings::Reload();
}
