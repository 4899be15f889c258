#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumTraits.h"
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

    // Plays the steps through a walkthrough (one that plays through the rules, or through the game
    // scene), then checks what the `expect` lines ask for; `name` heads the failure messages. The
    // player offers the moves of the README as Build(Building, row, col), Switch, Terraform(row, col,
    // extra), LabTrade, Barter, Take, EndTurns, EndTurnsUntilWon, and the counts `bartered` and
    // `labTrades`; `BuildingType` is the game's building enumeration.
    template <class Player>
    void Play(Player& w, const std::string& name) const {
        for (const Step& step : steps) {
            const std::string at = name + ".txt line " + std::to_string(step.line) + ": ";
            const auto& a = step.args;
            auto number = [&](std::size_t i) { return i < a.size() ? std::stoi(a[i]) : 0; };
            auto arity = [&](std::size_t n) {
                if (a.size() == n) return true;
                ADD_FAILURE() << at << step.command << " takes " << n << " values";
                return false;
            };
            if (step.command == "build") {
                if (!arity(3)) return;
                const auto type = engine::EnumFromName<typename Player::BuildingType>(a[0]);  // "House"
                if (!type) {
                    ADD_FAILURE() << at << "no building " << a[0];
                    return;
                }
                w.Build(*type, number(1), number(2));
            } else if (step.command == "switch" && arity(2)) {
                w.Switch(number(0), number(1));
            } else if ((step.command == "terraform" || step.command == "terraform-extra") && arity(2)) {
                w.Terraform(number(0), number(1), step.command == "terraform-extra");
            } else if (step.command == "lab-trade" && arity(3)) {
                w.LabTrade(a[0], number(1), number(2));
            } else if (step.command == "barter" && arity(1)) {
                w.Barter(a[0]);
            } else if (step.command == "take" && arity(1)) {
                w.Take(number(0));
            } else if (step.command == "end-turn") {
                w.EndTurns(a.empty() ? 1 : number(0));
            } else if (step.command == "end-turns-until-won" && arity(1)) {
                w.EndTurnsUntilWon(number(0));
            } else if (step.command == "expect" && !a.empty() && a[0] == "bartered") {
                EXPECT_TRUE(w.bartered) << at << "no barter was taken";
            } else if (step.command == "expect" && a.size() == 2 && a[0] == "lab-trades") {
                EXPECT_EQ(w.labTrades, number(1)) << at;
            } else {
                ADD_FAILURE() << at << "unknown command or arguments: " << step.command;
                return;
            }
        }
    }

    // The moves of a won game followed the mission's checklists: their goals hold, a forced building
    // stands on a forced cell, the cells they wait on were switched, a shape was used, the day came.
    template <class MissionT, class GameT, class Cells>
    static void ExpectChecklistsFollowed(const MissionT& mission, const GameT& game, const Cells& switchedOff,
                                         const Cells& switchedOn, int terraformings) {
        for (std::size_t i = 0; i < mission.checklists.size(); ++i) {
            const auto& checklist = mission.checklists[i];
            for (std::size_t j = 0; j < checklist.objectives.size(); ++j) {
                const auto& line = checklist.objectives[j];
                const std::string at = "checklist " + std::to_string(i) + " line " + std::to_string(j) + ": ";
                if (line.objective) {
                    EXPECT_TRUE(line.objective->Clone()->Check(game)) << at << "not met";
                }
                if (line.forceData.forceLocations && line.forceData.forceBuildings) {
                    bool used = false;
                    for (const auto& c : line.forceData.availableCoords) {
                        for (const auto* b : line.forceData.availableBuildings)
                            used = used || game.GetMap().GetBuilding(c.row, c.col) == b->id;
                    }
                    EXPECT_TRUE(used) << at << "no forced building on a forced cell";
                }
                for (const auto& c : line.disableBuildingCoords) {
                    EXPECT_TRUE(switchedOff.count({c.row, c.col})) << at;
                }
                for (const auto& c : line.enableBuildingCoords) {
                    EXPECT_TRUE(switchedOn.count({c.row, c.col})) << at;
                }
                if (line.applyTeffarorming) {
                    EXPECT_GT(terraformings, 0) << at << "no terraforming";
                }
                if (line.WaitForTurn()) {
                    EXPECT_GE(game.GetTurnNumberUI(), line.waitFotTurnNumber) << at;
                }
            }
        }
    }

    // The counters of every resource, for failure messages: "Mineral current/capacity/update  ...".
    template <class GameT>
    static std::string Report(const GameT& game) {
        using R = typename GameT::Resource;
        std::ostringstream out;
        for (R r : {R::Mineral, R::Energy, R::Workers, R::Food, R::Water}) {
            const auto& s = game.GetSystem(r);
            out << engine::EnumName(r) << " " << s.current << "/" << s.capacity << "/" << s.update << "  ";
        }
        return out.str();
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
