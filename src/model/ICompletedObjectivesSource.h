#pragma once

#include <string>
#include <vector>

class Game;

// What the goal list answers when the game is saved: the uids of the goals met now, and of the
// optional objectives whose reward it has reported in this scene. On set-up the goal list takes both
// back: a completed uid marks its row met, and a rewarded uid keeps its objective from being reported
// (and paid) again.
class ICompletedObjectivesSource {
public:
    virtual ~ICompletedObjectivesSource() = default;
    virtual std::vector<std::string> GetCompletedObjectives(const Game& game) = 0;
    virtual std::vector<std::string> GetRewardedObjectives() const = 0;
};
