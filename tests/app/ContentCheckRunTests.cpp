// Runs `colony --check-content` over the shipped content and over a copy with a fault of each kind.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppRunSupport.h"
#include "engine/io/Json.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = engine::Json::Value;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the game
// binary is started.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Rewrites the whole file with new indentation; that does not disturb the tests, as the expected
// messages name JSON paths and not line numbers.
void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(Read(file));
    edit(json);
    Write(file, json.dump(1));
}

// The content the check reads, without the sound files it does not look at.
void CopyContent(const fs::path& to) {
    const fs::path from = COLONY_CONTENT_DIR;
    // copy_file needs an existing folder and throws when the target file is already there, so the
    // destination must be fresh.
    fs::create_directories(to);
    fs::copy_file(from / "catalogue.json", to / "catalogue.json");
    for (const char* folder : {"looks", "levels", "terraformings", "Languages", "icons"})
        fs::copy(from / folder, to / folder, fs::copy_options::recursive);
}

}  // namespace

TEST(ContentCheckRun, TheShippedContentHasNoProblem) {
    TempFolder temp;
    // With no folder after the option, the binary checks its own content.
    const ColonyRun outcome = ColonyRun::Start(temp, {"--check-content"});
    EXPECT_EQ(outcome.exitCode, 0) << Read(temp / "stdout.txt") << outcome.errorOutput;
    EXPECT_THAT(Read(temp / "stdout.txt"), HasSubstr("has no problem"));
}

TEST(ContentCheckRun, EveryProblemIsPrintedWithItsFileAndPath) {
    TempFolder temp;
    const fs::path content = temp / "content";
    CopyContent(content);
    EditJson(content / "catalogue.json", [](Json& j) {
        // The misspelt member is added beside the right one, which stays, so the fault is the
        // unknown name and not a missing member.
        j["buildings"][1]["info"]["bonusses"] = j["buildings"][1]["info"]["bonuses"];
        // The template names a look that does not exist; the message expected below comes from the
        // look file that lacks it, not from the catalogue.
        j["buildings"][2]["templates"].push_back("building/Solar/9");
    });
    EditJson(content / "looks" / "moon.json",
             [](Json& j) { j["looks"]["surface/Land/0"]["parts"][0]["colour"] = "#ffffff"; });
    EditJson(content / "levels" / "moon-02.json", [](Json& j) { j["layers"] = Json::object(); });
    EditJson(content / "terraformings" / "clean_1x1.json", [](Json& j) { j["layers"][0]["data"][0] = 9; });
    std::string french = Read(content / "Languages" / "French.csv");
    // Removes the key's whole row: the count runs from the key to the line break, plus one for the
    // break itself. With the key at 100 and the break at 140 it is 41. If the key were gone from
    // the file, erase would throw and the test would fail here.
    french.erase(french.find("$General_Cancel,"),
                 french.find('\n', french.find("$General_Cancel,")) + 1 - french.find("$General_Cancel,"));
    Write(content / "Languages" / "French.csv", french);
    Write(content / "icons" / "res_oxygen.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");

    const ColonyRun outcome = ColonyRun::Start(temp, {"--check-content", content.string()});
    const std::string out = Read(temp / "stdout.txt");
    // One run has to report all the faults, so the check may not stop at the first.
    EXPECT_EQ(outcome.exitCode, 1) << out;
    // A line break at the end of an expected text pins the end of the message; the texts without
    // one leave the rest of the line open.
    EXPECT_THAT(out, HasSubstr("catalogue.json: $.buildings[1].info.bonusses: unknown member\n"));
    EXPECT_THAT(out,
                HasSubstr("looks/moon.json: $.looks[\"surface/Land/0\"].parts[0].colour: unknown member\n"));
    EXPECT_THAT(out, HasSubstr("looks/mars.json: no look \"building/Solar/9\" for $.buildings[2].templates"));
    EXPECT_THAT(out, HasSubstr("levels/moon-02.json: $.layers is not a list\n"));
    EXPECT_THAT(out, HasSubstr("terraformings/clean_1x1.json: "));
    EXPECT_THAT(out, HasSubstr("Languages/French.csv: $General_Cancel: missing (English has it)\n"));
    EXPECT_THAT(out, HasSubstr("icons/res_oxygen.svg: not in the atlas"));
    EXPECT_THAT(out, HasSubstr("problem(s) in " + content.string()));
}

TEST(ContentCheckRun, AFolderThatIsNotThereIsAProblem) {
    TempFolder temp;
    // The folder is never created. The exit code is 1, as for faulty content, and not the 2 of a
    // usage error.
    const ColonyRun outcome = ColonyRun::Start(temp, {"--check-content", (temp / "nowhere").string()});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(Read(temp / "stdout.txt"), HasSubstr("nowhere: no such folder"));
}
