/*
 * Defines the vocabularies shared by the map and the rules, along with their text names. MapEnums
 * and GameEnums act as scopes that headers can use without including Map or Game, and the
 * EnumTraits specialisations give some of the enumerations a name table and the highest value a
 * record may hold. Names are stored by position, so an enumerator's number, its place in the table
 * and last must change together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/EnumTraits.h"

// The map's enumerations. Map takes them as its own (Map::Building is MapEnums::Building), so a
// header that only needs the types names them here without the map.
struct MapEnums {
    // Empty sits at 8 with real buildings after it, so it cannot serve as an end marker or a
    // count.
    enum class Building : std::int32_t {
        Starship = 0,
        House = 1,
        Solar = 2,
        Farm = 3,
        Factory = 4,
        Pump = 5,
        Communications = 6,
        Tunnel = 7,
        Empty = 8,
        MarsStarship = 9,
        KeplerStarship = 10,
        TerraformLab = 11,
    };
    enum class Surface : std::int32_t {
        Land = 0,
        Wasteland = 1,
        Rock = 2,
        Minerals = 3,
        Water = 4,
        Empty = 5
    };
    // Enabled is 0, so a plain truth test would read the wrong way round. ToggleWorking moves a
    // Disabled building only when forced, whereas the link check may re-enable a Disabled one but
    // leaves a SwitchedOff one alone.
    enum class Enabled : std::int32_t { Enabled = 0, Disabled = 1, SwitchedOff = 2 };
    // The first four index the per-cell flags; Empty is no flag.
    enum class Feature : std::int32_t { Shadow = 0, Water = 1, Communication = 2, Tunnel = 3, Empty = 4 };
    enum class WaterProvided : std::int32_t {
        NoWater = 0,
        WaterExists = 1,
        SuppressedByPump = 2,
        SuppressedByFactory = 3,
        NotInRange = 4,
    };
};

// The rules' enumerations and the resource amount. Game takes them as its own (Game::Amount is
// GameEnums::Amount).
struct GameEnums {
    // The first five values double as indices into the counters, so they must run from 0 without
    // gaps.
    enum class Resource : std::int32_t {
        Mineral = 0,
        Energy = 1,
        Workers = 2,
        Food = 3,
        Water = 4,
        LastResource = 5
    };
    // Passed as a plain int to the map's main base check, so the numbers are part of that
    // agreement.
    enum class Communications : std::int32_t { None = 0, Cables = 1, Tunnels = 2 };
    enum class GameFeature : std::int32_t { None = 0, TerraformingBuy = 1 };
    enum class Terraforming : std::int32_t {
        Bomb = 0,
        Mountain = 1,
        Fire = 2,
        Water = 3,
        Minerals = 4,
        Clean = 5,
        Empty = 6
    };
    enum class TerraformingType : std::int32_t { Default = 0, Extra = 1, Feature = 2 };
    // Game::Generate picks this from the mission type: Sandbox gives IncreasingAmount, Survivor
    // gives OverridenCompletely, and Campaign or no mission leaves the mode as it was.
    enum class SettlersMode : std::int32_t { Default = 0, IncreasingAmount = 1, OverridenCompletely = 2 };
    // Deconstruct and the energy pass hold UpdateLogicOnly through a chain of changes, then return
    // to UpdateAll before the closing recompute.
    enum class StatsUpdateMode : std::int32_t {
        UpdateAll = 0,
        UpdateLogicOnly = 1,
        DoNotUpdateCompletely = 2
    };
    enum class CanBuildResult : std::int32_t {
        Success = 0,
        StarshipMissing = 1,
        SingleBuildingAllowed = 2,
        NotEnoughResource = 3,
        NotEnoughEnergy = 4,
        NotEnoughFreeWorkers = 5,
        NoCommunications = 6,
        NoTunnels = 7,
        WrongTerrain = 8,
        TileOccupiedByBuilding = 9,
        NotInSpecificCell = 10,
    };
    enum class CanTerraformResult : std::int32_t { Success = 0, NotInSpecificCell = 1, OutOfMapRange = 2 };
    // Unlike in CanBuildResult, zero is not success: the go-ahead is ToggleAvailable, which is 1.
    enum class ToggleAbility : std::int32_t {
        Disabled = 0,
        ToggleAvailable = 1,
        NotEnoughEnergy = 2,
        NotEnoughWorkers = 3,
        NotEnoughWorkerRoom = 4,
        RequiredWaterFeatureMissing = 5,
        SolarNotEnoughToToggle = 6,
        SolarNotEnoughEnergy = 7,
        SolarNotEnoughEnergyUpgrade = 8,
    };
    enum class TerraformFeatureStatus : std::int32_t { NotAvailable = 0, AlreadyUsed = 1, Available = 2 };

    // Must stay equal to LastResource; a new resource goes before it and raises both.
    static constexpr int RESOURCE_COUNT = 5;
    // LastResource (or any value past it) names no counters: nothing is stored, produced or paid for it.
    static constexpr bool HasCounters(Resource resource) {
        // Compared as a signed int, so a negative number cast to Resource fails too; LastResource
        // gives 5 < 5, which is false. FiguresOfCell asks this before using the resource as an
        // index.
        return static_cast<int>(resource) >= 0 && static_cast<int>(resource) < RESOURCE_COUNT;
    }

    // A resource and a signed amount; negative is a cost or a consumption.
    struct Amount {
        Resource resource = Resource::Mineral;
        // FiguresOfCell scales a positive amount by the neighbour bonus but adds a negative one as
        // it stands.
        std::int32_t amount = 0;
        bool operator==(const Amount&) const = default;
    };
};

// Names (as logs, content files and the looks spell them) and the last value records may hold.
namespace engine {

template <>
struct EnumTraits<MapEnums::Building> {
    // Each name stands at the index of its value, so Empty must come ninth. The size is written
    // out: too many names fail to compile, while too few leave blank ones at the end.
    static constexpr std::array<std::string_view, 12> names = {
        "Starship",       "House",  "Solar", "Farm",         "Factory",        "Pump",
        "Communications", "Tunnel", "Empty", "MarsStarship", "KeplerStarship", "TerraformLab"};
    static constexpr MapEnums::Building last = MapEnums::Building::TerraformLab;
};

template <>
struct EnumTraits<MapEnums::Surface> {
    static constexpr std::array<std::string_view, 6> names = {"Land",     "Wasteland", "Rock",
                                                              "Minerals", "Water",     "Empty"};
    // Here Empty may be stored, so last covers the whole table, unlike for Resource.
    static constexpr MapEnums::Surface last = MapEnums::Surface::Empty;
};

template <>
struct EnumTraits<MapEnums::Enabled> {
    static constexpr std::array<std::string_view, 3> names = {"Enabled", "Disabled", "SwitchedOff"};
    static constexpr MapEnums::Enabled last = MapEnums::Enabled::SwitchedOff;
};

template <>
struct EnumTraits<GameEnums::Resource> {
    // One name more than last admits, so that LastResource has a text of its own too.
    static constexpr std::array<std::string_view, 6> names = {"Mineral", "Energy", "Workers",
                                                              "Food",    "Water",  "LastResource"};
    // LastResource is no resource: content and records name the five before it.
    static constexpr GameEnums::Resource last = GameEnums::Resource::Water;
};

template <>
struct EnumTraits<GameEnums::Communications> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Cables", "Tunnels"};
    static constexpr GameEnums::Communications last = GameEnums::Communications::Tunnels;
};

template <>
struct EnumTraits<GameEnums::GameFeature> {
    static constexpr std::array<std::string_view, 2> names = {"None", "TerraformingBuy"};
    static constexpr GameEnums::GameFeature last = GameEnums::GameFeature::TerraformingBuy;
};

template <>
struct EnumTraits<GameEnums::CanBuildResult> {
    static constexpr std::array<std::string_view, 11> names = {
        "Success",         "StarshipMissing",        "SingleBuildingAllowed", "NotEnoughResource",
        "NotEnoughEnergy", "NotEnoughFreeWorkers",   "NoCommunications",      "NoTunnels",
        "WrongTerrain",    "TileOccupiedByBuilding", "NotInSpecificCell"};
    static constexpr GameEnums::CanBuildResult last = GameEnums::CanBuildResult::NotInSpecificCell;
};

template <>
struct EnumTraits<GameEnums::ToggleAbility> {
    // Nine names for the values 0 to 8; swapping two of them would misname both results without a
    // compile error.
    static constexpr std::array<std::string_view, 9> names = {"Disabled",
                                                              "ToggleAvailable",
                                                              "NotEnoughEnergy",
                                                              "NotEnoughWorkers",
                                                              "NotEnoughWorkerRoom",
                                                              "RequiredWaterFeatureMissing",
                                                              "SolarNotEnoughToToggle",
                                                              "SolarNotEnoughEnergy",
                                                              "SolarNotEnoughEnergyUpgrade"};
    static constexpr GameEnums::ToggleAbility last = GameEnums::ToggleAbility::SolarNotEnoughEnergyUpgrade;
};

}  // namespace engine
