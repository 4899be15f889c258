#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "support/LogRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

using engine::Files;
using engine::Settings;
using State = Settings::FileState;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetUserDataPath(_temp.Path());
        Settings::Reload();
    }
    void TearDown() override {
        Settings::Reload();
        Files::SetUserDataPath({});
    }

    // Writes the file as a person or an installer would, then has the next use read it.
    void Write(const std::string& text) const {
        std::ofstream(Settings::File(), std::ios::binary) << text;
        Settings::Reload();
    }
    std::string OnDisk() const { return Files::ReadFile(Settings::File()).value_or("<none>"); }
    std::size_t FilesInFolder() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(_temp.Path())) ++count;
        return count;
    }

    TempFolder _temp;
    test_support::ScopedVariable _variable{"COLONY_TEST_SETTING", std::nullopt};
    test_support::LogRecorder _log;
};

}  // namespace

TEST_F(SettingsTest, TextComesFromTheEnvironmentElseFromTheFile) {
    Write(R"({"cardList":"abc","count":3,"nested":{"a":1}})");
    EXPECT_EQ(Settings::State(), State::Read);
    EXPECT_EQ(Settings::Text("cardList", "COLONY_TEST_SETTING"), "abc");
    EXPECT_EQ(Settings::Text("count", ""), std::nullopt);  // not a text
    EXPECT_EQ(Settings::Text("absent", "COLONY_TEST_SETTING"), std::nullopt);
    EXPECT_EQ(Settings::Member("nested")->at("a"), 1);

    ::setenv("COLONY_TEST_SETTING", "from the environment", 1);
    EXPECT_EQ(Settings::Text("cardList", "COLONY_TEST_SETTING"), "from the environment");
    EXPECT_EQ(Settings::Text("", "COLONY_TEST_SETTING"), "from the environment");
    ::setenv("COLONY_TEST_SETTING", "", 1);
    EXPECT_EQ(Settings::Text("cardList", "COLONY_TEST_SETTING"), "abc");
}

TEST_F(SettingsTest, NoFileMeansNoSettingsAndNothingIsWritten) {
    EXPECT_EQ(Settings::State(), State::Missing);
    EXPECT_EQ(Settings::Member("anything"), std::nullopt);
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_EQ(_log.Errors(), 0);
}

// A bad file is reported and left exactly as it is: no copy, no rewrite, and no value in the log.
TEST_F(SettingsTest, ABadFileHoldsNoSettingsAndIsLeftUntouched) {
    const std::string tooDeep =
        R"({"secretKey":"s3cr3t","deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string tooLarge =
        R"({"secretKey":"s3cr3t","pad":")" + std::string(Settings::MAX_BYTES, 'x') + "\"}";
    const std::pair<std::string, State> cases[] = {
        {R"({"secretKey":"s3cr3t",)", State::Damaged},
        {R"(["secretKey","s3cr3t"])", State::Damaged},
        {tooDeep, State::Damaged},
        {tooLarge, State::Damaged},
    };
    for (const auto& [text, state] : cases) {
        Write(text);
        EXPECT_EQ(Settings::State(), state) << text.substr(0, 30);
        EXPECT_EQ(Settings::Text("secretKey", ""), std::nullopt);
        EXPECT_EQ(OnDisk(), text);
        EXPECT_EQ(FilesInFolder(), 1u);
    }
    EXPECT_EQ(_log.Errors(), 4);
    EXPECT_FALSE(_log.Contains("s3cr3t"));
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNotTakenForAMissingOne) {
    fs::create_directories(Settings::File());  // reading it fails as a permission or I/O error would
    Settings::Reload();
    EXPECT_EQ(Settings::State(), State::Unreadable);
    EXPECT_EQ(Settings::Member("anything"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(Settings::File()));
    EXPECT_EQ(_log.Errors(), 1);
}

TEST_F(SettingsTest, WhatWasReadStaysUntilReload) {
    Write(R"({"cardList":"first"})");
    EXPECT_EQ(Settings::Text("cardList", ""), "first");
    std::ofstream(Settings::File(), std::ios::binary) << R"({"cardList":"second"})";
    EXPECT_EQ(Settings::Text("cardList", ""), "first");
    Settings::Reload();
    EXPECT_EQ(Settings::Text("cardList", ""), "second");
}
