#pragma once

#include <string>
#include <vector>

class Game;

// What the goal list answers when the game is saved: the uids of the goals met now.
class ICompletedObjectivesSource {
public:
    virtual ~ICompletedObjectivesSource() = default;
    virtual std::vector<std::string> GetCompletedObjectives(const Game& game) = 0;
};
