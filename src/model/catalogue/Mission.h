/*
 * Holds the data of a mission as plain nested records, with small predicates that tell which steps
 * a checklist objective waits for. Conditions are held by shared pointer and buildings by bare
 * address, so the building records must outlive the mission. Optional fields signal their absence
 * through an empty text, an empty list, a null pointer or a count of 0 rather than through a
 * separate flag.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Coord.h"
#include "model/GameEnums.h"
#include "model/TextDocument.h"

// Forward declarations are enough here, since the records hold these types through pointers only;
// code that looks inside them includes their headers.
class AndCondition;
class Condition;
struct Building;

// One playable mission of the content: its level, goals, optional objectives, guided checklists, build
// buttons and terraforming offers. Read-only at run time; goal conditions are cloned by their users.
struct Mission {
    enum class MissionType : std::int32_t { Campaign = 0, Survivor = 1, Sandbox = 2 };
    enum class RewardType : std::int32_t { None = 0, Score = 1, Resources = 2 };

    struct ResourceReward {
        GameEnums::Resource resource = GameEnums::Resource::Mineral;
        std::int32_t amount = 0;
    };

    // `type` tells which kind of reward is meant; the score and the resource list are separate
    // fields, and nothing here keeps the unused one empty.
    struct ObjectiveReward {
        RewardType type = RewardType::None;
        std::int32_t scoreReword = 0;
        std::vector<ResourceReward> resourceRewards;
    };

    struct OptionalObjective {
        std::int32_t appearanceTurn = 0;
        std::shared_ptr<Condition> objective;
        std::vector<ObjectiveReward> rewards;
        // The objective condition's uid, or the empty text without one.
        std::string UID() const;
    };

    // A named list of offers. LevelConfigsReader compares a preset's tag with `tag` by exact text.
    struct TerraformOverride {
        std::string tag;
        std::vector<TextDocument> overrideTerraformings;
    };

    // Each flag is paired with the list that follows it. The flag, not the list's content, says
    // whether the restriction applies.
    struct ChecklistObjectiveForce {
        bool forceBuildings = false;
        std::vector<const Building*> availableBuildings;
        bool forceLocations = false;
        std::vector<Coord> availableCoords;
        bool forceTerraformings = false;
        std::vector<TextDocument> availableTerraformings;
    };

    // One step of a checklist: a condition, further things to wait for, and restrictions while
    // guiding the player. The waits are independent, so one step can have several at once.
    struct ChecklistObjective {
        std::shared_ptr<Condition> objective;
        std::int32_t waitFotTurnNumber = 0;
        bool applyTeffarorming = false;
        const Building* disableBuilding = nullptr;
        std::vector<Coord> disableBuildingCoords;
        const Building* enableBuilding = nullptr;
        std::vector<Coord> enableBuildingCoords;
        const Building* destroyBuilding = nullptr;
        bool dontMindOthersToBeToggled = false;
        std::vector<Coord> destroyBuildingCoords;
        ChecklistObjectiveForce forceData;
        std::string completeOverlay;  // tutorial overlay template names; empty = none
        std::string completeAdditionalOverlay;

        // Goes by the flags alone: a set flag with an empty list counts as a force, while a filled
        // list with its flag unset does not.
        bool HasForce() const {
            return forceData.forceBuildings || forceData.forceLocations || forceData.forceTerraformings;
        }
        // Zero and negative numbers mean no wait.
        bool WaitForTurn() const { return waitFotTurnNumber > 0; }
        bool WaitForTerraforming() const { return applyTeffarorming; }
        // Needs both a building and at least one coordinate; a building without coordinates makes
        // no wait. The enable and destroy checks follow the same rule.
        bool WaitForBuildingDisable() const {
            return disableBuilding != nullptr && !disableBuildingCoords.empty();
        }
        bool WaitForBuildingEnable() const {
            return enableBuilding != nullptr && !enableBuildingCoords.empty();
        }
        bool WaitForBuildingDestroy() const {
            return destroyBuilding != nullptr && !destroyBuildingCoords.empty();
        }
        bool AllowOtherBuildingsToggle() const { return dontMindOthersToBeToggled; }
    };

    struct Checklist {
        std::vector<ChecklistObjective> objectives;
        bool blockNextTurn = false;
        bool blockTerraforming = false;
        bool blockBarters = false;
        bool blockColonists = false;
        bool blockConstructionCounting = false;
        bool blockDeconstruction = false;
        bool blockSwitchOnOff = false;
        std::int32_t appearanceTurn = 0;
        std::string startOverlay;
        std::string startAdditionalOverlay;
        std::string completeOverlay;
    };

    std::string uid;
    MissionType missionType = MissionType::Campaign;
    std::string missionName;
    TextDocument level;
    // Checking writes `prevState` into the condition, so running this record directly instead of a
    // clone would carry one game's progress into the next.
    std::shared_ptr<AndCondition> goals;
    std::vector<OptionalObjective> optionalGoals;
    std::vector<Checklist> checklists;
    std::vector<const Building*> availableBuildings;
    std::vector<TextDocument> availableTerraformings;
    // Searched by tag when the sandbox and survivor presets are read; the extra lists below are
    // checked separately, so a tag found in one is not valid for the other.
    std::vector<TerraformOverride> overrideTerraformings;
    std::vector<TextDocument> availableExtraTerraformings;
    std::vector<TerraformOverride> overrideExtraTerraformings;
    std::string music;  // the sound asset's name; empty = the Moon music

    const std::string& UID() const { return uid; }
    MissionType MissionStyle() const { return missionType; }
};

template <>
struct engine::EnumTraits<Mission::MissionType> {
    // Listed in enumerator order, so position equals value, for example 1 is "Survivor". A new
    // mission type must extend this array and move `last`.
    static constexpr std::array<std::string_view, 3> names = {"Campaign", "Survivor", "Sandbox"};
    static constexpr Mission::MissionType last = Mission::MissionType::Sandbox;
};

template <>
struct engine::EnumTraits<Mission::RewardType> {
    static constexpr std::array<std::string_view, 3> names = {"None", "Score", "Resources"};
    static constexpr Mission::RewardType last = Mission::RewardType::Resources;
};
