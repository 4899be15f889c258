#pragma once

#include <vector>

struct MissionSet;
struct Surface;

// Per-set surface looks: which record a set draws in place of a surface record.
struct SurfaceMissionMapping {
    struct Entry {
        const Surface* fromSurface = nullptr;
        const MissionSet* missionSet = nullptr;
        const Surface* mappedSurface = nullptr;
    };
    std::vector<Entry> entries;

    // The mapped record of the first entry for exactly these records; the given record when none.
    const Surface* GetMappedSurface(const Surface* from, const MissionSet* set) const {
        for (const Entry& entry : entries) {
            if (entry.fromSurface == from && entry.missionSet == set) return entry.mappedSurface;
        }
        return from;
    }
};
