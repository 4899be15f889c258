#pragma once

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"

namespace test_support {

// A campaign walkthrough read from tests/fixtures/walkthroughs (format in its README): one command
// per line as words, for whichever test plays it (through the rules, or through the game scene).
struct WalkthroughScript {
    struct Step {
        std::string command;
        std::vector<std::string> args;
        int line = 0;
    };
    std::vector<Step> steps;

    static std::filesystem::path Folder() {
        return std::filesystem::path(COLONY_FIXTURES_DIR) / "walkthroughs";
    }

    // The script of the mission, or none when there is no file.
    static std::optional<WalkthroughScript> ForMission(const std::string& uid) {
        std::optional<std::string> text = engine::Files::ReadFile(Folder() / (uid + ".txt"));
        if (!text) return std::nullopt;
        return Parse(*text);
    }

    static WalkthroughScript Parse(std::string_view text) {
        WalkthroughScript script;
        std::istringstream lines{std::string(text)};
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::istringstream words(line.substr(0, line.find('#')));
            Step step;
            step.line = number;
            if (!(words >> step.command)) continue;
            for (std::string word; words >> word;) step.args.push_back(word);
            script.steps.push_back(std::move(step));
        }
        return script;
    }
};

}  // namespace test_support
