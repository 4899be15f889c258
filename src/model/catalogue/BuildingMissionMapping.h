#pragma once

#include <vector>

struct Building;
struct MissionSet;

// Per-set building looks: which record a set draws in place of a building record.
struct BuildingMissionMapping {
    struct Entry {
        const Building* fromBuilding = nullptr;
        const MissionSet* missionSet = nullptr;
        const Building* mappedBuilding = nullptr;
    };
    std::vector<Entry> entries;

    // The mapped record of the first entry for exactly these records; the given record when none.
    const Building* GetMappedBuilding(const Building* from, const MissionSet* set) const {
        for (const Entry& entry : entries) {
            if (entry.fromBuilding == from && entry.missionSet == set) return entry.mappedBuilding;
        }
        return from;
    }
};
