#pragma once

#include <filesystem>
#include <optional>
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
        int number = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++number;
            std::string_view line = text.substr(start, end - start);
            line = line.substr(0, line.find('#'));
            Step step;
            step.line = number;
            std::size_t at = 0;
            while (at < line.size()) {
                while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
                std::size_t stop = at;
                while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' && line[stop] != '\r')
                    ++stop;
                if (stop > at) {
                    std::string word(line.substr(at, stop - at));
                    if (step.command.empty())
                        step.command = std::move(word);
                    else
                        step.args.push_back(std::move(word));
                }
                at = stop;
            }
            if (!step.command.empty()) script.steps.push_back(std::move(step));
            start = end + 1;
        }
        return script;
    }
};

}  // namespace test_support
