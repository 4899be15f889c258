#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "model/Game.h"
#include "model/LevelConfig.h"
#include "model/Map.h"
#include "model/TextDocument.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/BuildingMissionMapping.h"
#include "model/catalogue/Mission.h"
#include "model/catalogue/MissionSet.h"
#include "model/catalogue/Resource.h"
#include "model/catalogue/Surface.h"
#include "model/catalogue/SurfaceMissionMapping.h"
#include "model/catalogue/TerraformBarter.h"
#include "model/catalogue/TerraformingScoreTable.h"

// The content catalogue: every mission set, mission, look, offer and table of the game, loaded once.
// Records refer to each other by address; `overrideTileset` and the lab offers' shapes are the only
// values that change at run time.
class EntitiesDatabase {
public:
    struct Combo {
        Map::Surface type = Map::Surface::Land;
        Surface::Condition condition = Surface::Condition::None;
        bool operator==(const Combo&) const = default;
    };
    struct Remap {
        Combo from;
        Combo to;
    };
    // A chosen map object template and the look record it belongs to; both empty when none.
    template <typename Record>
    struct Look {
        const std::string* prefab = nullptr;
        const Record* record = nullptr;
    };

    EntitiesDatabase();
    EntitiesDatabase(const EntitiesDatabase&) = delete;
    EntitiesDatabase& operator=(const EntitiesDatabase&) = delete;

    std::vector<std::shared_ptr<Surface>> availableSurfaces;
    SurfaceMissionMapping surfaceMissionMapping;
    std::vector<std::shared_ptr<Building>> availableBuildings;
    BuildingMissionMapping buildingMissionMapping;
    TerraformingScoreTable terraformingScoreTable;
    std::int32_t singleDayBarterDeals = 1;
    const MissionSet* moonMissionSet = nullptr;
    const Mission* survivorModeMission = nullptr;
    const Mission* sandboxModeMission = nullptr;
    std::vector<Remap> surfaceRemaps;
    std::vector<std::shared_ptr<Resource>> availableResources;
    std::vector<TextDocument> availableTerraformings;
    std::vector<std::shared_ptr<MissionSet>> availableMissionSets;
    std::vector<std::shared_ptr<Barter>> availableBarters;
    std::vector<std::shared_ptr<TerraformBarter>> availableTerraformBarters;
    const MissionSet* overrideTileset = nullptr;  // run-time slot
    // The tuned map generator settings of the mode presets, by preset name (`levelConfigs`).
    std::map<std::string, LevelConfig, std::less<>> levelConfigs;

    // The names under which `levelConfigs` holds the presets.
    static constexpr std::string_view SANDBOX_SMALL_CONFIG = "sandboxSmall";
    static constexpr std::string_view SANDBOX_MEDIUM_CONFIG = "sandboxMedium";
    static constexpr std::string_view SANDBOX_BIG_CONFIG = "sandboxBig";
    static constexpr std::string_view SURVIVOR_DEFAULT_CONFIG = "survivorDefault";

    // Every mission record, campaign and mode missions alike (the sets and the mode slots point here).
    std::vector<std::shared_ptr<Mission>> missions;

    const MissionSet* MissionSetFromMissionUID(const std::string& uid) const;
    std::pair<const MissionSet*, const Mission*> MissionFromMissionUID(const std::string& uid) const;
    std::pair<const MissionSet*, const Mission*> GetNextMission(const std::string& uid) const;
    const MissionSet* GetMissionSetFromName(const std::string& name) const;
    const Resource* ResourceFromType(Game::Resource type) const;
    // The preset's generator settings, or none when the catalogue holds none of that name.
    const LevelConfig* LevelConfigForPreset(std::string_view name) const;
    std::int32_t ScoreForTerraforming(Map::Surface from, Map::Surface to) const {
        return terraformingScoreTable.GetScore(from, to);
    }

    // The music asset a game of the mission plays: a sandbox or survivor game plays the music of the
    // tileset it was generated with (`overrideTileset`), a campaign mission its own music, else its
    // set's; empty when none is named (the game then plays the Moon music event).
    std::string MusicFor(const Mission* mission) const;

    static int TemplateIndex(std::size_t count, int level);
    Look<Building> PrefabForBuilding(const Mission* mission, Map::Building type, int level) const;
    // Draws once with the reason "surface pref" for every look it finds.
    Look<Surface> PrefabForSurface(const Mission* mission, Map::Surface type,
                                   Surface::Condition condition) const;

    // Empties the cached localised names of every building record.
    void ClearBuildingNames() const;

private:
    const Building* FirstBuilding(Map::Building type) const;
    const Surface* FirstSurface(Map::Surface type, Surface::Condition condition) const;
    engine::Subscription _languageSubscription;
};
