/*
 * Checks how version.txt in the content folder becomes the build number, and what is given when it
 * cannot be read. The fixture points the content path at an empty temporary folder, and the last
 * test reads the shipped file instead.
 */
#include <optional>
#include <string>

#include "engine/core/RoutineOwner.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/VersionManager.h"

namespace {

class VersionManagerTest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        engine::Files::SetContentPath(temp / "content");
        std::filesystem::create_directories(temp / "content");
        StartWorld();
    }
    // Runs the coroutine on the fixture's owner and waits for its answer; if the wait ends without
    // one, the result is empty and a comparison with any text fails.
    std::optional<std::string> Read() {
        std::optional<std::string> answer;
        owner.Start(
            [&answer]() -> engine::Task<> { answer = co_await VersionManager::GetBuildVersionAsync(); });
        WaitFor([&] { return answer.has_value(); });
        return answer;
    }

    engine::RoutineOwner owner;
};

TEST_F(VersionManagerTest, TheFileIsTheBuildNumberWithoutTheSpaceAround) {
    ASSERT_TRUE(engine::Files::WriteAtomic(temp / "content" / "version.txt", "  1234 \n"));
    EXPECT_EQ(Read(), "1234");
    EXPECT_EQ(VersionManager::Label(*Read()), "v" + VersionManager::AppVersion() + ".1234");
}

// SetUp creates the folder but no version.txt, so the read fails and the fallback is given along
// with a log line.
TEST_F(VersionManagerTest, AnUnreadableFileGivesTheUnknownNumber) {
    EXPECT_EQ(Read(), "00000");
    EXPECT_TRUE(log.Contains("Failed to retrieve version.txt from "));
}

// Space inside the text stays: "1 2" is unchanged.
TEST_F(VersionManagerTest, TrimmingTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {" \t\r\n", ""}, {"7", "7"}, {"\n42\r\n", "42"}, {"1 2", "1 2"}};
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(VersionManager::Trim(text), trimmed) << text;
}

TEST(VersionManagerContent, TheShippedBuildNumberIsANumber) {
    engine::Files::SetContentPath(COLONY_CONTENT_DIR);
    const std::optional<std::string> text = engine::Files::ReadContentText("version.txt");
    // Put back before the assertions, since a failed ASSERT leaves the test at once and the path
    // is shared with other tests.
    engine::Files::SetContentPath({});
    ASSERT_TRUE(text);
    const std::string number = VersionManager::Trim(*text);
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
}

}  // namespace
