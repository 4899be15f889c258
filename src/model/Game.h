#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "model/Coord.h"
#include "model/GameEnums.h"
#include "model/Map.h"
#include "model/Rand.h"
#include "model/TextDocument.h"

class ICompletedObjectivesSource;
class SessionState;
class Score;
struct TerraformBarter;

// The rules object of one running game: owns the map, the resource counters, the turn with its seed,
// limits, flags and lists, and decides placement, switching, removal and the per-turn figures.
class Game : public GameEnums {
public:
    // The counters of one resource. Workers: colonists, worker room, free workers. Others: stock, unused,
    // change per turn.
    struct System {
        std::int32_t current = 0;
        std::int32_t capacity = 0;
        std::int32_t update = 0;
    };

    // The settings of one building type, registered before a game starts.
    struct BuildingInfo {
        std::string name;
        std::vector<Map::Surface> terrain;
        bool requireWaterFeature = false;
        bool supressWaterFeature = false;
        std::vector<std::int32_t> bonuses;      // by same-type neighbour count 0..4; empty = 100
        std::vector<std::int32_t> levels;       // by the same count; empty = level 0
        std::vector<std::int32_t> levelScores;  // by the same count; missing entries score nothing
        std::int32_t constructionScore = 0;
        Communications connections = Communications::None;
        std::vector<Amount> production;
        GameFeature providesFeature = GameFeature::None;
        std::vector<Amount> construction;
        bool starbase = false;
        bool uniqueConstruction = false;
        mutable std::string cacheLocalizedName;  // NOSAVE: filled on first read

        // The first production entry of the resource, or (false, Mineral 0).
        std::pair<bool, Amount> GetProduction(Resource resource) const;
        // The amount of the first construction entry of the resource (negative: a cost), or 0.
        std::int32_t ConstructionCost(Resource resource) const;
        const std::string& localizedName() const;
        void ClearCache() const { cacheLocalizedName.clear(); }
        // The production percentage for a neighbour count: 100 where the table has no entry.
        std::int32_t BonusFor(int neighbours) const;
    };

    struct BuildingLevelInfo {
        Map::Building building = Map::Building::Empty;
        std::int32_t level = 0;
        std::int32_t row = 0;
        std::int32_t col = 0;
    };

    static constexpr int MAX_CONSTRUCTIONS_PER_TURN = 5;
    // Bounds of every stock and of the turn number (either sign), far beyond any game: the rules' sums
    // stay inside 32 bits whatever a record or a level brings in.
    static constexpr std::int32_t MAX_AMOUNT = 1'000'000'000;
    static constexpr std::int32_t MAX_TURN = 1'000'000;
    // The value cut to [-MAX_AMOUNT, MAX_AMOUNT].
    static std::int32_t ClampAmount(std::int64_t value);
    static constexpr std::string_view SEED_CONSTRUCT = "construct";
    static constexpr std::string_view SEED_OVERRIDE = "override";
    static constexpr std::string_view SEED_NEXTTURN = "next turn";
    static constexpr int TABLE_LENGTH = 5;  // neighbour counts 0..4

    // Building-settings registry, process-wide (GameBuildingInfo.cpp).
    // Answers false and drops a bonus or level table too short to index by every neighbour count.
    static bool SetBuildingInfo(Map::Building building, BuildingInfo info);
    // An unregistered type logs an error and answers an empty record (no link, no production).
    static const BuildingInfo& GetInfo(Map::Building building);
    static bool HasInfo(Map::Building building);
    // Rises with every registration, so figures derived from the settings know when to be taken anew.
    static std::uint64_t SettingsVersion();

    // amount x bonus / 100 in single precision, rounded to nearest with ties to even.
    static std::int32_t ScaleByBonus(std::int32_t amount, std::int32_t bonus);

    using Shape = std::vector<Terraforming>;
    struct ShapeSize {
        int width;
        int height;
    };
    static constexpr int SHAPE_SIZES = 6;
    static constexpr ShapeSize allowedTerraformingShapes[SHAPE_SIZES] = {{3, 3}, {3, 2}, {3, 1},
                                                                         {2, 2}, {2, 1}, {1, 1}};

    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Events, raised only with subscribers, synchronously, in subscription order.
    engine::Event<> actionStatsUpdate;
    engine::Event<> actionScoreUpdate;
    engine::Event<Map::Building, int, int> actionConstructionFinished;
    engine::Event<Map::Building, int, int> actionBuildingToggled;
    engine::Event<> actionNextTurn;
    engine::Event<> newSettlersConfirmed;

    // State read by the game scene and the panels.
    std::array<System, RESOURCE_COUNT> systems{};
    bool starshipPlaced = false;
    std::int32_t turnNumber = 0;
    std::int32_t turnSeed = 0;
    std::int32_t turnConstructionsCount = MAX_CONSTRUCTIONS_PER_TURN;
    bool settlersTaken = false;
    bool terraformingApplied = false;
    bool extraTerraformingApplied = false;
    bool barterMade = false;
    std::vector<std::string> turnBartersTaken;
    std::vector<std::string> turnTerraformBartersTaken;
    std::unordered_set<Coord> turnBuildedCoords;
    std::vector<std::int32_t> settlersIncreasingMap;
    std::vector<std::pair<std::int32_t, std::int32_t>> survivorArrivalMap;  // (turn, count)
    // The regular and extra terraforming shapes (filled by the shape loader); empty = none loaded.
    std::vector<Shape> availableTerraformings;
    std::vector<Shape> availableExtraTerraformings;
    // The lab offers: catalogue records whose shapes and current choice this game writes.
    std::vector<TerraformBarter*> availableTerraformBarters;
    // The turn's draws: three indices into each list and one random shape.
    std::vector<std::int32_t> currentTerraformings;
    std::vector<std::int32_t> currentExtraTerraformings;
    Shape randomTerraforming;
    // Kind by surface: the surface a cell gets (rows: kinds, columns: Land..Water).
    using KindBySurface = std::array<std::array<Map::Surface, 5>, 7>;
    static KindBySurface KindBySurfaceTable();
    KindBySurface terraforming = KindBySurfaceTable();

    bool DoNotDecrementTurnConstructionsCount = false;
    bool DoNotAllowDeconstruction = false;
    bool DoNotAllowSwitchOnOff = false;
    std::vector<Coord> SpecificBuildCells;
    Coord TerraformingLabCoord{99, 99};
    SettlersMode SettlersArrivalMode = SettlersMode::Default;
    StatsUpdateMode recomputeStatsMode = StatsUpdateMode::UpdateAll;
    // The buildings unlinked just before the last construction: first candidates of the next pass.
    std::vector<Map::BuildingInfo> notConnectedBuildingsBeforeConstructionList;

    int TurnNumber() const { return turnNumber; }
    int TurnConstructionsCount() const { return turnConstructionsCount; }
    const std::vector<std::string>& TurnBartersTaken() const { return turnBartersTaken; }
    const std::vector<std::string>& TurnTerraformBartersTaken() const { return turnTerraformBartersTaken; }
    const std::unordered_set<Coord>& TurnBuildedCoords() const { return turnBuildedCoords; }

    System& GetSystem(Resource resource) { return systems[static_cast<std::size_t>(resource)]; }
    const System& GetSystem(Resource resource) const { return systems[static_cast<std::size_t>(resource)]; }
    int GetResourceAmount(Resource resource) const;
    int GetTurnNumberUI() const { return turnNumber + 1; }
    Map& GetMap() { return map; }
    const Map& GetMap() const { return map; }
    bool GetStarshipPlaced() const { return starshipPlaced; }
    int GetBuildingsPlaced(Map::Building building, bool onlyConnected) const;
    int GetBuildingsConnectedToBase(Map::Building building, bool allowDisabled) const;

    // Seeds.
    static std::int32_t GenerateSeed();
    void SetNewTurnSeed();
    void OverrideTurnSeed(std::int32_t seed);
    void OverrideTurnConstruction(int newCount) { turnConstructionsCount = newCount; }
    void OverrideSettlersTaken(bool taken) { settlersTaken = taken; }
    void OverrideTerraformingApplied(bool applied) { terraformingApplied = applied; }
    void OverrideExtraTerraformingApplied(bool applied) { extraTerraformingApplied = applied; }
    void OverrideBarterComplete(bool made) { barterMade = made; }

    // Figures and turns (GameTurn.cpp).
    void RecomputeStatsCompletely();
    void Turn();
    int AvailableSettlers(int turnsAhead) const;
    void UseAvailableSettlers(int num);
    bool AvailableBarter(int turnsAhead) const;
    int AvailableTerraforming(int turnsAhead) const;
    int AvailableExtraTerraforming(int turnsAhead) const;

    // Placement (GameBuild.cpp).
    CanBuildResult CanBuild(Map::Building building, bool extraCheckForWorkers,
                            bool extraCheckForEnergy) const;
    CanBuildResult CanBuild(int row, int col, Map::Building building) const;
    // Answers whether the building was placed.
    bool DoBuild(int row, int col, Map::Building building);
    int GetConstructionMineralsPrice(int row, int col, Map::Building building) const;
    int GetConstructionScore(int row, int col) const;
    int GetLevel(int row, int col) const;
    int GetLevelScore(int row, int col) const;

    // Links (GameConnections.cpp).
    void BuildingCheckCommunications(int row, int col);
    void BuildingCheckWater(int row, int col);
    void FeatureUpdated(int row, int col, Map::Feature feature);

    // Switching, removal and undo (GameSwitching.cpp).
    void ToggleWorking(int row, int col, bool force);
    ToggleAbility CanToggle(Map::Building building, const BuildingInfo& info, int row, int col) const;
    ToggleAbility CanDestroy(Map::Building building, const BuildingInfo& info, int row, int col) const;
    bool Deconstruct(int row, int col);
    void Undo(int row, int col);
    void EnableUpdated(int row, int col);
    void SurfaceUpdated(int row, int col, Map::Surface old);

    // Automatic switch-off passes (GameCompensate.cpp).
    void CompensateNegativeEnergyDisablingStructures(
        const std::vector<Map::Building>& orderedForDisablePattern,
        const std::vector<Map::BuildingInfo>* firstCandidates = nullptr);
    void CompensateNegativeWorkersDisablingStructures(
        const std::vector<Map::Building>& orderedForDisablePattern,
        const std::vector<Map::BuildingInfo>* firstCandidates = nullptr);

    // Terraforming (GameTerraforming.cpp).
    Map::Surface ApplyTerraforming(Terraforming kind, Map::Surface current) const;
    std::pair<CanTerraformResult, Map::Surface> TryApplyTerraforming(int row, int col, Terraforming kind,
                                                                     Map::Surface current) const;
    // Parsing throws LevelDescription::FormatError for a shape that cannot be read: an unknown tile
    // value ("Unknown tile value N"), a data list shorter than width x height, or no layer.
    void LoadTerraformings(const std::vector<TextDocument>& files);
    void LoadExtraTerraformings(const std::vector<TextDocument>& files);
    void LoadTerraformBarters(const std::vector<TerraformBarter*>& barters);
    static void ParseTerraformings(const std::vector<TextDocument>& files, std::vector<Shape>& target);
    static Shape ParseSingleTerraforming(const TextDocument& file);
    void ShuffleTerraforming(bool onlyUnique);
    static std::vector<std::int32_t> GetShuffledTerraformings(const std::vector<Shape>& source, int count,
                                                              bool onlyUnique, std::string_view tag);
    static bool AreTerraformingsEqual(const Shape* a, const Shape* b);
    std::vector<Shape> GetTerraforming(bool lastRandom) const;
    std::vector<Shape> GetExtraTerraforming() const;
    TerraformFeatureStatus TerraformFeatureAvailable(int row, int col) const;
    std::vector<TerraformBarter*> GetTerraformBarters(bool notUsedYet) const;
    bool ApplyTerraformingPrice(const TerraformBarter* terraformBarter);
    // The bookkeeping entry of a lab barter taken at a lab cell: "r{row}_c{col}_{uid}".
    static std::string TerraformBarterKey(int row, int col, const std::string& uid);

    // Set-up from and saving into the game in progress (GameSetup.cpp).
    // Throws std::invalid_argument for a record naming a resource without counters.
    void Generate(const SessionState& record);
    // Completed goals already in the record stay: a met optional objective that stops holding must not
    // be paid again after a reload.
    void Save(SessionState& record, ICompletedObjectivesSource* objectives, const Score* score) const;

    // Shuffles in place with draws tagged tag + "_shuffle".
    template <typename T>
    static void Shuffle(std::vector<T>& list, std::string_view tag) {
        const std::string drawTag = std::string(tag) + "_shuffle";
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = Rand::Range(0, n, drawTag);
            T a = list[static_cast<std::size_t>(k)];
            n -= 1;
            T b = list[static_cast<std::size_t>(n)];
            list[static_cast<std::size_t>(n)] = a;
            list[static_cast<std::size_t>(k)] = b;
        }
    }

    Map map;

private:
    void RefreshStarshipPlaced();
    // The cell of the lab on the map (row by row, the last one found), or (99, 99) when none stands.
    void RefreshTerraformingLabCoord();
    // Whether a level-imposed list of cells (empty: none) lets the cell be built on or terraformed.
    bool InSpecificBuildCells(int row, int col) const;
    // The entry of one of the building's neighbour-count tables for the cell; 0 for no building or entry.
    int NeighbourTableEntry(int row, int col, std::vector<std::int32_t> BuildingInfo::*table) const;
    void AwardConstructionScores(int row, int col, Map::Building building);
    // The shared walk of both switch-off passes; answers whether the balance was restored.
    bool CompensateWalk(Resource resource, const std::vector<Map::Building>& order,
                        const std::vector<Map::BuildingInfo>* firstCandidates);
    bool SwitchOffCandidate(const Map::BuildingInfo& candidate, Resource resource);
    void RecheckAllBuildingStatuses();

    // What one cell's building adds to the per-turn figures (GameFigures.cpp). The figures are kept as
    // running sums of these, and only the cells the map reports changed are taken anew: integer sums
    // do not depend on the order of the cells, so the result is that of a whole-map pass.
    struct CellFigures {
        std::array<std::int64_t, RESOURCE_COUNT> update{};
        std::int64_t capacity = 0;  // worker room
    };
    CellFigures FiguresOfCell(int row, int col) const;
    void RefreshCellFigures();

    std::vector<CellFigures> _cellFigures;
    CellFigures _figureSums;
    std::uint64_t _figuresSettingsVersion = 0;
    std::vector<int> _changedCells;

    // Working lists reused between calls; an operation takes the list out while it walks it, so a
    // nested call never refills a list that is being walked.
    std::vector<Map::BuildingInfo> _passCandidates;
    std::vector<Map::BuildingInfo> _scoreBuildings;
    std::vector<BuildingLevelInfo> _scoreLevels;

    std::vector<engine::Subscription> _mapSubscriptions;
};
