#pragma once

#include <functional>
#include <string>
#include <vector>

struct Mission;

// A chapter of the campaign (also the tileset of its looks): missions in play order and the sets that
// must be finished before it opens.
struct MissionSet {
    std::string key;
    std::string placeName;  // localisation key of the title; the saved tileset name
    std::string music;      // the sound asset of games on this tileset; empty = none of its own
    std::vector<const Mission*> missions;
    std::vector<const MissionSet*> requiredToBeComplete;

    // True when every mission of every required set is complete by the player's record.
    bool AllRequiredMissionFinished(
        const std::function<bool(const std::string& uid)>& isMissionComplete) const;
};
