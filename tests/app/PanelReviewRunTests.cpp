// Runs the game with a panel opened for review, and checks that a game opened from the command line
// stays the game.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AppRunSupport.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Output(const TempFolder& temp, const ColonyRun& run) {
    std::ifstream in(temp / "stdout.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str() + run.errorOutput;
}

TEST(PanelReviewRun, ThePanelOpensOverTheGameAndNoMenuReplacesIt) {
    TempFolder temp;
    // The start-up screen's preloader, had it run, would report its first results within these frames.
    const ColonyRun run = ColonyRun::Start(
        temp, {"--headless", "--review-panel", "leaving", "--frames", "20", "--size", "320x200"});
    const std::string output = Output(temp, run);
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_THAT(output, HasSubstr("[Review] Showing the panel \"leaving\""));
    EXPECT_THAT(output, Not(HasSubstr("[Preloader]")));
}

TEST(PanelReviewRun, AnUnknownPanelIsAUsageError) {
    TempFolder temp;
    const ColonyRun run = ColonyRun::Start(temp, {"--headless", "--review-panel", "nothing"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.errorOutput, HasSubstr("--review-panel needs the name of a panel: arrivals"));
}

}  // namespace
