/*
 * Answers lookups over the loaded records: missions and their sets by uid, the neighbouring
 * campaign mission, and the music, building look or surface look that a mission calls for. Lookups
 * scan the record lists in order, skip null entries and return the first match as a plain pointer
 * into the database, so results must not outlive it. The look and music methods first settle which
 * mission set applies, from the override tileset or the mission's uid. The look methods then pass
 * the first matching record through a per-set mapping and pick one of its templates, falling back
 * to the unmapped record.
 */
#include "model/catalogue/EntitiesDatabase.h"

#include "engine/core/Log.h"
#include "model/Localizer.h"
#include "model/Rand.h"

EntitiesDatabase::EntitiesDatabase() {
    // The callback captures this, so the subscription must not outlive the object, nor may the
    // object change address while subscribed.
    _languageSubscription = Localizer::LanguageChanged().Subscribe([this] { ClearBuildingNames(); });
}

void EntitiesDatabase::ClearBuildingNames() const {
    for (const auto& building : availableBuildings) {
        if (building) building->info.ClearCache();
    }
}

// The result points at the value held in levelConfigs, not at a copy; an unknown name gives null.
const LevelConfig* EntitiesDatabase::LevelConfigForPreset(std::string_view name) const {
    auto it = levelConfigs.find(name);
    return it == levelConfigs.end() ? nullptr : &it->second;
}

const MissionSet* EntitiesDatabase::MissionSetFromMissionUID(const std::string& uid) const {
    if (uid.empty()) return nullptr;
    for (const auto& set : availableMissionSets) {
        if (!set) continue;
        for (const Mission* mission : set->missions) {
            if (mission != nullptr && mission->uid == uid) return set.get();
        }
    }
    return nullptr;
}

// Campaign sets are searched first. The survivor and sandbox missions belong to no set, so a match
// there comes back with a null set, and callers must test the mission rather than the set to see
// whether anything was found.
std::pair<const MissionSet*, const Mission*> EntitiesDatabase::MissionFromMissionUID(
    const std::string& uid) const {
    if (!uid.empty()) {
        for (const auto& set : availableMissionSets) {
            if (!set) continue;
            for (const Mission* mission : set->missions) {
                if (mission != nullptr && mission->uid == uid) return {set.get(), mission};
            }
        }
    }
    if (survivorModeMission != nullptr && survivorModeMission->uid == uid)
        return {nullptr, survivorModeMission};
    if (sandboxModeMission != nullptr && sandboxModeMission->uid == uid) return {nullptr, sandboxModeMission};
    return {nullptr, nullptr};
}

std::pair<const MissionSet*, const Mission*> EntitiesDatabase::GetNextMission(const std::string& uid) const {
    if (uid.empty()) return {nullptr, nullptr};
    bool found = false;
    for (const auto& set : availableMissionSets) {
        if (!set) continue;
        for (const Mission* mission : set->missions) {
            if (mission == nullptr) continue;
            // The flag outlives the inner loop, so after the last mission of one set the next
            // non-null mission of a later set is returned, together with that later set. The very
            // last mission and an unknown uid both give a null pair.
            if (found) return {set.get(), mission};
            if (mission->uid == uid) found = true;
        }
    }
    return {nullptr, nullptr};
}

const MissionSet* EntitiesDatabase::GetMissionSetFromName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& set : availableMissionSets) {
        if (set && set->placeName == name) return set.get();
    }
    return nullptr;
}

const Resource* EntitiesDatabase::ResourceFromType(Game::Resource type) const {
    for (const auto& resource : availableResources) {
        if (resource && resource->id == type) return resource.get();
    }
    return nullptr;
}

// Clamps a level to a valid template index: with 3 templates, level -1 gives 0, level 1 gives 1
// and level 5 gives 2. A count of 0 also gives 0, which is no valid index, so callers must rule
// out an empty list first.
int EntitiesDatabase::TemplateIndex(std::size_t count, int level) {
    if (level < 0 || count == 0) return 0;
    if (static_cast<std::size_t>(level) >= count) return static_cast<int>(count) - 1;
    return level;
}

const Building* EntitiesDatabase::FirstBuilding(Map::Building type) const {
    for (const auto& building : availableBuildings) {
        if (building && building->id == type) return building.get();
    }
    return nullptr;
}

const Surface* EntitiesDatabase::FirstSurface(Map::Surface type, Surface::Condition condition) const {
    for (const auto& surface : availableSurfaces) {
        if (surface && surface->id == type && surface->condition == condition) return surface.get();
    }
    return nullptr;
}

namespace {
// The template at the clamped level; none for a record without templates (the validator refuses
// such content, so this only guards hand-made records).
template <typename Record>
EntitiesDatabase::Look<Record> LookAt(const Record* record, int level) {
    // Must come before the indexing below, since the clamped index is 0 even for an empty list.
    // The record is still returned, so a caller can get a record with a null template.
    if (record->templates.empty()) {
        engine::Log::Error("Look record [" + record->key + "] has no map object templates");
        return {nullptr, record};
    }
    const int index = EntitiesDatabase::TemplateIndex(record->templates.size(), level);
    return {&record->templates[static_cast<std::size_t>(index)], record};
}
}  // namespace

std::string EntitiesDatabase::MusicFor(const Mission* mission) const {
    if (mission == nullptr) return {};
    const bool mode = mission->missionType == Mission::MissionType::Survivor ||
                      mission->missionType == Mission::MissionType::Sandbox;
    // A generated map looks like its tileset, so it sounds like it too.
    if (mode && overrideTileset != nullptr && !overrideTileset->music.empty()) return overrideTileset->music;
    if (!mission->music.empty()) return mission->music;
    // For survivor and sandbox this point is reached only when the override is null or has no
    // music, so without music of its own such a mission gets an empty string. Campaign missions
    // take their set's music here.
    const MissionSet* set = mode ? overrideTileset : MissionSetFromMissionUID(mission->uid);
    return set != nullptr ? set->music : std::string();
}

EntitiesDatabase::Look<Building> EntitiesDatabase::PrefabForBuilding(const Mission* mission,
                                                                     Map::Building type, int level) const {
    const MissionSet* set = nullptr;
    if (mission != nullptr) {
        const bool mode = mission->missionType == Mission::MissionType::Survivor ||
                          mission->missionType == Mission::MissionType::Sandbox;
        // Without an override tileset, survivor and sandbox missions are looked up by uid like
        // campaign ones.
        set = mode && overrideTileset != nullptr ? overrideTileset : MissionSetFromMissionUID(mission->uid);
    }
    if (set != nullptr) {
        if (const Building* record = FirstBuilding(type)) {
            // A null mapping means the set has no replacement, and the base record is used.
            const Building* mapped = buildingMissionMapping.GetMappedBuilding(record, set);
            return LookAt(mapped != nullptr ? mapped : record, level);
        }
    }
    engine::Log::Info("Fallback to default buildings set");
    const Building* record = FirstBuilding(type);
    if (record == nullptr) return {};
    return LookAt(record, level);
}

EntitiesDatabase::Look<Surface> EntitiesDatabase::PrefabForSurface(const Mission* mission, Map::Surface type,
                                                                   Surface::Condition condition) const {
    auto drawn = [](const Surface* record) -> Look<Surface> {
        // Drawn before the empty check, so a record without templates uses up a random number too.
        // The remainder picks the template: 57 with 4 templates gives index 1.
        const std::int32_t r = Rand::Range(0, 100, "surface pref");
        if (record->templates.empty()) {
            engine::Log::Error("Look record [" + record->key + "] has no map object templates");
            return {nullptr, record};
        }
        return {&record->templates[static_cast<std::size_t>(r) % record->templates.size()], record};
    };
    if (mission != nullptr) {
        const MissionSet* set = nullptr;
        switch (mission->missionType) {
            case Mission::MissionType::Campaign:
                set = MissionSetFromMissionUID(mission->uid);
                break;
            case Mission::MissionType::Survivor:
            case Mission::MissionType::Sandbox:
                // Unlike for buildings, a null override is not followed by a uid lookup; it leads
                // straight to the default surface below.
                set = overrideTileset;
                break;
        }
        Combo combo{type, condition};
        for (const Remap& remap : surfaceRemaps) {
            if (remap.from == combo) {
                combo = remap.to;
                // Only the first matching remap applies and its result is not remapped again: with
                // A to B and B to C listed, A ends as B.
                break;
            }
        }
        if (set != nullptr) {
            if (const Surface* record = FirstSurface(combo.type, combo.condition)) {
                const Surface* mapped = surfaceMissionMapping.GetMappedSurface(record, set);
                return drawn(mapped != nullptr ? mapped : record);
            }
        }
    }
    engine::Log::Info("Fallback to default surface set");
    // Uses the requested type and condition, not the remapped pair, so remaps have no effect on
    // the default surface.
    const Surface* record = FirstSurface(type, condition);
    if (record == nullptr) return {};
    return drawn(record);
}
