#include "model/catalogue/CatalogueLoader.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "model/LevelDescription.h"
#include "model/catalogue/LevelConfigsReader.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/BuildingCondition.h"
#include "model/conditions/ConnectBuildingCondition.h"
#include "model/conditions/NotCondition.h"
#include "model/conditions/ResourceCondition.h"
#include "model/conditions/TurnCondition.h"

namespace {
using Value = engine::Json::Value;

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string Sub(const std::string& path, const char* key) { return path + "." + key; }

// One reading of a catalogue: the records made so far, the errors and the documents folder.
class Reader {
public:
    Reader(EntitiesDatabase& db, std::vector<std::string>& errors, std::filesystem::path folder)
        : _db(db), _errors(errors), _folder(std::move(folder)) {}

    void Read(const Value& root) {
        if (!root.is_object()) {
            Error("$", "the catalogue is not an object");
            return;
        }
        _db.singleDayBarterDeals = Int(root, "singleDayBarterDeals", "$", 1);
        ForEach(root, "buildings", "$", [&](const Value& v, const std::string& p) { ReadBuilding(v, p); });
        ForEach(root, "surfaces", "$", [&](const Value& v, const std::string& p) { ReadSurface(v, p); });
        ForEach(root, "resources", "$", [&](const Value& v, const std::string& p) {
            auto resource = std::make_shared<Resource>();
            resource->id = Enum(v, "id", p, Game::Resource::Mineral);
            resource->resourceIcon = Text(v, "resourceIcon");
            _db.availableResources.push_back(std::move(resource));
        });
        ForEach(root, "missions", "$", [&](const Value& v, const std::string& p) { ReadMission(v, p); });
        // Sets first by key, then their references, so a set may require one listed after it.
        ForEach(root, "missionSets", "$", [&](const Value& v, const std::string& p) {
            auto set = std::make_shared<MissionSet>();
            set->key = Key(v, p, _setKeys, set.get());
            set->placeName = Text(v, "placeName");
            set->music = Text(v, "music");
            _db.availableMissionSets.push_back(std::move(set));
        });
        std::size_t setIndex = 0;
        ForEach(root, "missionSets", "$", [&](const Value& v, const std::string& p) {
            MissionSet& set = *_db.availableMissionSets[setIndex++];
            ForEach(v, "missions", p, [&](const Value& m, const std::string& mp) {
                set.missions.push_back(MissionRef(m, mp));
            });
            ForEach(v, "requiredToBeComplete", p, [&](const Value& s, const std::string& sp) {
                set.requiredToBeComplete.push_back(SetRef(s, sp));
            });
        });
        _db.moonMissionSet = OptionalRef(root, "moonMissionSet", "$",
                                         [&](const Value& v, const std::string& p) { return SetRef(v, p); });
        _db.survivorModeMission =
            OptionalRef(root, "survivorModeMission", "$",
                        [&](const Value& v, const std::string& p) { return MissionRef(v, p); });
        _db.sandboxModeMission =
            OptionalRef(root, "sandboxModeMission", "$",
                        [&](const Value& v, const std::string& p) { return MissionRef(v, p); });
        ForEach(root, "surfaceRemaps", "$", [&](const Value& v, const std::string& p) {
            _db.surfaceRemaps.push_back({ReadCombo(v, "from", p), ReadCombo(v, "to", p)});
        });
        _db.availableTerraformings = Shapes(root, "availableTerraformings", "$");
        std::set<std::string> barterUids;
        ForEach(root, "barters", "$", [&](const Value& v, const std::string& p) {
            auto barter = std::make_shared<Barter>();
            barter->uid = Uid(v, p, barterUids);
            barter->youGive = Amounts(v, "youGive", p);
            barter->theyGive = Amounts(v, "theyGive", p);
            barter->sortingOrder = Int(v, "sortingOrder", p, 0);
            _db.availableBarters.push_back(std::move(barter));
        });
        std::set<std::string> labUids;
        ForEach(root, "terraformBarters", "$", [&](const Value& v, const std::string& p) {
            auto barter = std::make_shared<TerraformBarter>();
            barter->uid = Uid(v, p, labUids);
            barter->youGive = Amounts(v, "youGive", p);
            barter->terraforms = Shapes(v, "terraforms", p);
            if (barter->terraforms.empty())
                Error(Sub(p, "terraforms"), "a lab offer needs at least one shape");
            barter->sortingOrder = Int(v, "sortingOrder", p, 0);
            _db.availableTerraformBarters.push_back(std::move(barter));
        });
        ForEach(root, "terraformingScoreTable", "$", [&](const Value& v, const std::string& p) {
            TerraformingScoreTable::ScoreRow row;
            if (!v.is_array())
                Error(p, "a score row is a list of integers");
            else
                for (std::size_t i = 0; i < v.size(); ++i) row.scores.push_back(IntValue(v[i], Index(p, i)));
            _db.terraformingScoreTable.scoreRows.push_back(std::move(row));
        });
        ForEach(root, "buildingMissionMapping", "$", [&](const Value& v, const std::string& p) {
            _db.buildingMissionMapping.entries.push_back(
                {BuildingRef(Field(v, "fromBuilding"), Sub(p, "fromBuilding")),
                 SetRef(Field(v, "missionSet"), Sub(p, "missionSet")),
                 BuildingRef(Field(v, "mappedBuilding"), Sub(p, "mappedBuilding"))});
        });
        ForEach(root, "surfaceMissionMapping", "$", [&](const Value& v, const std::string& p) {
            _db.surfaceMissionMapping.entries.push_back(
                {SurfaceRef(Field(v, "fromSurface"), Sub(p, "fromSurface")),
                 SetRef(Field(v, "missionSet"), Sub(p, "missionSet")),
                 SurfaceRef(Field(v, "mappedSurface"), Sub(p, "mappedSurface"))});
        });
        LevelConfigsReader::Read(root, _db, _errors);
        CheckStarbase();
    }

private:
    // A path is never a value: this stops a path text from converting into a JSON string.
    static const Value& Field(const std::string& path, const char* key) = delete;
    static const Value& Field(const Value& object, const char* key) {
        static const Value none;
        if (!object.is_object()) return none;
        auto it = object.find(key);
        return it == object.end() ? none : *it;
    }

    void Error(const std::string& path, const std::string& message) {
        _errors.push_back(path + ": " + message);
    }

    template <typename F>
    void ForEach(const Value& object, const char* key, const std::string& path, F&& each) {
        const Value& list = Field(object, key);
        const std::string p = Sub(path, key);
        if (list.is_null()) return;
        if (!list.is_array()) {
            Error(p, "is not a list");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) each(list[i], Index(p, i));
    }

    std::string Text(const Value& object, const char* key) {
        return engine::Json::Get<std::string>(object, key, "");
    }
    bool Bool(const Value& object, const char* key) { return engine::Json::Get<bool>(object, key, false); }

    std::int32_t IntValue(const Value& v, const std::string& path) {
        if (!v.is_number_integer()) {
            Error(path, "is not an integer");
            return 0;
        }
        return engine::Json::As<std::int32_t>(v, 0);
    }
    std::int32_t Int(const Value& object, const char* key, const std::string& path, std::int32_t fallback) {
        const Value& v = Field(object, key);
        return v.is_null() ? fallback : IntValue(v, Sub(path, key));
    }
    std::vector<std::int32_t> Ints(const Value& object, const char* key, const std::string& path) {
        std::vector<std::int32_t> values;
        ForEach(object, key, path,
                [&](const Value& v, const std::string& p) { values.push_back(IntValue(v, p)); });
        return values;
    }

    template <typename E>
    E EnumValue(const Value& v, const std::string& path, E fallback) {
        const std::string name = engine::Json::As<std::string>(v, "");
        if (std::optional<E> value = engine::EnumFromName<E>(name)) return *value;
        Error(path, "unknown value \"" + name + "\"");
        return fallback;
    }
    template <typename E>
    E Enum(const Value& object, const char* key, const std::string& path, E fallback, bool required = true) {
        const Value& v = Field(object, key);
        if (v.is_null() && !required) return fallback;
        return EnumValue(v, Sub(path, key), fallback);
    }

    // A unique, non-empty key among the records of one kind.
    template <typename R>
    std::string Key(const Value& object, const std::string& path, std::map<std::string, R*>& keys,
                    R* record) {
        const std::string key = Text(object, "key");
        if (key.empty())
            Error(Sub(path, "key"), "a record needs a non-empty key");
        else if (!keys.emplace(key, record).second)
            Error(Sub(path, "key"), "duplicate key \"" + key + "\"");
        return key;
    }
    std::string Uid(const Value& object, const std::string& path, std::set<std::string>& uids) {
        const std::string uid = Text(object, "uid");
        if (uid.empty())
            Error(Sub(path, "uid"), "a uid must not be empty");
        else if (!uids.insert(uid).second)
            Error(Sub(path, "uid"), "duplicate uid \"" + uid + "\"");
        return uid;
    }

    template <typename R>
    R* Ref(const Value& v, const std::string& path, const std::map<std::string, R*>& keys, const char* kind) {
        const std::string key = engine::Json::As<std::string>(v, "");
        auto it = keys.find(key);
        if (it == keys.end()) {
            Error(path, std::string("no ") + kind + " \"" + key + "\"");
            return nullptr;
        }
        return it->second;
    }
    const Building* BuildingRef(const Value& v, const std::string& p) {
        return Ref(v, p, _buildingKeys, "building");
    }
    const Surface* SurfaceRef(const Value& v, const std::string& p) {
        return Ref(v, p, _surfaceKeys, "surface");
    }
    const MissionSet* SetRef(const Value& v, const std::string& p) {
        return Ref(v, p, _setKeys, "mission set");
    }
    const Mission* MissionRef(const Value& v, const std::string& p) {
        return Ref(v, p, _missionUids, "mission");
    }
    template <typename F>
    auto OptionalRef(const Value& object, const char* key, const std::string& path, F&& resolve)
        -> decltype(resolve(object, path)) {
        const Value& v = Field(object, key);
        return v.is_null() ? nullptr : resolve(v, Sub(path, key));
    }
    const Building* OptionalBuilding(const Value& object, const char* key, const std::string& path) {
        return OptionalRef(object, key, path,
                           [&](const Value& v, const std::string& p) { return BuildingRef(v, p); });
    }

    std::vector<Game::Amount> Amounts(const Value& object, const char* key, const std::string& path) {
        std::vector<Game::Amount> amounts;
        ForEach(object, key, path, [&](const Value& v, const std::string& p) {
            amounts.push_back({Enum(v, "resource", p, Game::Resource::Mineral), Int(v, "amount", p, 0)});
        });
        return amounts;
    }
    std::vector<Coord> Coords(const Value& object, const char* key, const std::string& path) {
        std::vector<Coord> coords;
        ForEach(object, key, path, [&](const Value& v, const std::string& p) {
            coords.emplace_back(Int(v, "row", p, 0), Int(v, "col", p, 0));
        });
        return coords;
    }

    TextDocument Document(const Value& v, const std::string& path) {
        TextDocument document;
        document.name = engine::Json::As<std::string>(v, "");
        if (document.name.empty()) {
            Error(path, "a document needs a file name");
            return document;
        }
        // A document is content: a name that leaves the folder ("../..", or a path from the root
        // read as one inside it) reads nothing outside.
        const std::optional<std::filesystem::path> file = engine::Files::PathInside(_folder, document.name);
        if (!file) {
            Error(path, "document \"" + document.name + "\" is not a path inside the content folder");
            return document;
        }
        std::optional<std::string> text =
            engine::Files::Exists(*file) ? engine::Files::ReadFile(*file) : std::nullopt;
        if (!text) {
            Error(path, "document \"" + document.name + "\" cannot be read");
            return document;
        }
        document.text = std::move(*text);
        return document;
    }
    // Terraforming shape documents, each checked by the shape reader of the rules.
    std::vector<TextDocument> Shapes(const Value& object, const char* key, const std::string& path) {
        std::vector<TextDocument> shapes;
        ForEach(object, key, path, [&](const Value& v, const std::string& p) {
            TextDocument document = Document(v, p);
            if (!document.text.empty()) {
                try {
                    (void)Game::ParseSingleTerraforming(document);
                } catch (const LevelDescription::FormatError& error) {
                    Error(p, std::string("shape \"") + document.name + "\": " + error.what());
                }
            }
            shapes.push_back(std::move(document));
        });
        return shapes;
    }

    void ReadBuilding(const Value& v, const std::string& p) {
        auto building = std::make_shared<Building>();
        building->key = Key(v, p, _buildingKeys, building.get());
        building->id = Enum(v, "id", p, Map::Building::Empty);
        building->highlighted = Text(v, "highlighted");
        building->pressed = Text(v, "pressed");
        building->selected = Text(v, "selected");
        building->disabled = Text(v, "disabled");
        ForEach(v, "templates", p, [&](const Value& t, const std::string&) {
            building->templates.push_back(engine::Json::As<std::string>(t, ""));
        });
        if (building->templates.empty()) Error(Sub(p, "templates"), "a look needs at least one template");

        const Value& infoValue = Field(v, "info");
        const std::string ip = Sub(p, "info");
        Game::BuildingInfo& info = building->info;
        info.name = Text(infoValue, "name");
        ForEach(infoValue, "terrain", ip, [&](const Value& s, const std::string& sp) {
            info.terrain.push_back(EnumValue(s, sp, Map::Surface::Empty));
        });
        info.requireWaterFeature = Bool(infoValue, "requireWaterFeature");
        info.supressWaterFeature = Bool(infoValue, "supressWaterFeature");
        info.bonuses = Ints(infoValue, "bonuses", ip);
        info.levels = Ints(infoValue, "levels", ip);
        info.levelScores = Ints(infoValue, "levelScores", ip);
        for (const auto& [key, table] :
             {std::pair{"bonuses", &info.bonuses}, std::pair{"levels", &info.levels},
              std::pair{"levelScores", &info.levelScores}}) {
            if (!table->empty() && table->size() != static_cast<std::size_t>(Game::TABLE_LENGTH)) {
                Error(Sub(ip, key),
                      "a neighbour table has 0 or 5 entries, not " + std::to_string(table->size()));
            }
        }
        info.constructionScore = Int(infoValue, "constructionScore", ip, 0);
        info.connections = Enum(infoValue, "connections", ip, Game::Communications::None, false);
        info.production = Amounts(infoValue, "production", ip);
        info.providesFeature = Enum(infoValue, "providesFeature", ip, Game::GameFeature::None, false);
        info.construction = Amounts(infoValue, "construction", ip);
        info.starbase = Bool(infoValue, "starbase");
        info.uniqueConstruction = Bool(infoValue, "uniqueConstruction");
        _buildingPaths.push_back(p);
        _db.availableBuildings.push_back(std::move(building));
    }

    void ReadSurface(const Value& v, const std::string& p) {
        auto surface = std::make_shared<Surface>();
        surface->key = Key(v, p, _surfaceKeys, surface.get());
        surface->id = Enum(v, "id", p, Map::Surface::Empty);
        surface->condition = Enum(v, "condition", p, Surface::Condition::None, false);
        ForEach(v, "templates", p, [&](const Value& t, const std::string&) {
            surface->templates.push_back(engine::Json::As<std::string>(t, ""));
        });
        if (surface->templates.empty()) Error(Sub(p, "templates"), "a look needs at least one template");
        _db.availableSurfaces.push_back(std::move(surface));
    }

    EntitiesDatabase::Combo ReadCombo(const Value& object, const char* key, const std::string& path) {
        const Value& v = Field(object, key);
        const std::string p = Sub(path, key);
        return {Enum(v, "type", p, Map::Surface::Empty),
                Enum(v, "condition", p, Surface::Condition::None, false)};
    }

    std::shared_ptr<Condition> ReadCondition(const Value& v, const std::string& p) {
        if (!v.is_object()) {
            Error(p, "a condition is an object");
            return nullptr;
        }
        const std::string kind = Text(v, "kind");
        std::shared_ptr<Condition> condition;
        if (kind == "And") {
            auto all = std::make_shared<AndCondition>();
            ForEach(v, "conditions", p, [&](const Value& c, const std::string& cp) {
                all->conditions.push_back(ReadCondition(c, cp));
            });
            condition = all;
        } else if (kind == "Not") {
            auto negation = std::make_shared<NotCondition>();
            const Value& child = Field(v, "condition");
            if (child.is_null())
                Error(Sub(p, "condition"), "a Not condition needs a condition");
            else
                negation->condition = ReadCondition(child, Sub(p, "condition"));
            condition = negation;
        } else if (kind == "Building" || kind == "ConnectBuilding") {
            std::shared_ptr<BuildingCondition> building;
            if (kind == "Building") {
                building = std::make_shared<BuildingCondition>();
            } else {
                auto connect = std::make_shared<ConnectBuildingCondition>();
                connect->connectionRef = OptionalBuilding(v, "connectionRef", p);
                connect->allowDisabled = Bool(v, "allowDisabled");
                building = connect;
            }
            building->type = Enum(v, "type", p, Map::Building::Empty);
            building->mustBeConnected = Bool(v, "mustBeConnected");
            building->amount = Int(v, "amount", p, 0);
            condition = building;
        } else if (kind == "Resource") {
            auto resource = std::make_shared<ResourceCondition>();
            resource->type = Enum(v, "type", p, Game::Resource::Mineral);
            resource->conditionType =
                Enum(v, "conditionType", p, ResourceCondition::ConditionType::GreaterOrEqual, false);
            resource->value = Int(v, "value", p, 0);
            condition = resource;
        } else if (kind == "Turn") {
            auto turn = std::make_shared<TurnCondition>();
            turn->turn = Int(v, "turn", p, 0);
            condition = turn;
        } else {
            Error(Sub(p, "kind"), "unknown condition kind \"" + kind + "\"");
            return nullptr;
        }
        condition->uid = Text(v, "uid");
        condition->lockOnSuccess = Bool(v, "lockOnSuccess");
        return condition;
    }

    // Goal rows and optional objectives are saved by uid: each needs its own.
    void RowUid(const Condition* condition, const std::string& path, std::set<std::string>& uids) {
        if (condition == nullptr) return;
        if (condition->uid.empty())
            Error(Sub(path, "uid"), "a goal needs a non-empty uid");
        else if (!uids.insert(condition->uid).second)
            Error(Sub(path, "uid"), "duplicate goal uid \"" + condition->uid + "\"");
    }

    void ReadMission(const Value& v, const std::string& p) {
        auto mission = std::make_shared<Mission>();
        mission->uid = Uid(v, p, _missionUidSet);
        if (!mission->uid.empty()) _missionUids.emplace(mission->uid, mission.get());
        mission->missionType = Enum(v, "missionType", p, Mission::MissionType::Campaign, false);
        mission->missionName = Text(v, "missionName");
        if (!Field(v, "level").is_null()) mission->level = Document(Field(v, "level"), Sub(p, "level"));
        std::set<std::string> goalUids;
        const Value& goals = Field(v, "goals");
        if (!goals.is_null()) {
            auto root = ReadCondition(goals, Sub(p, "goals"));
            mission->goals = std::dynamic_pointer_cast<AndCondition>(root);
            if (root && !mission->goals) Error(Sub(p, "goals"), "the goals are an And condition");
            if (mission->goals) {
                for (std::size_t i = 0; i < mission->goals->conditions.size(); ++i) {
                    RowUid(mission->goals->conditions[i].get(), Index(Sub(p, "goals.conditions"), i),
                           goalUids);
                }
            }
        }
        ForEach(v, "optionalGoals", p, [&](const Value& o, const std::string& op) {
            Mission::OptionalObjective objective;
            objective.appearanceTurn = Int(o, "appearanceTurn", op, 0);
            objective.objective = ReadCondition(Field(o, "objective"), Sub(op, "objective"));
            RowUid(objective.objective.get(), Sub(op, "objective"), goalUids);
            ForEach(o, "rewards", op, [&](const Value& r, const std::string& rp) {
                Mission::ObjectiveReward reward;
                reward.type = Enum(r, "type", rp, Mission::RewardType::None, false);
                reward.scoreReword = Int(r, "scoreReword", rp, 0);
                ForEach(r, "resourceRewards", rp, [&](const Value& a, const std::string& ap) {
                    reward.resourceRewards.push_back(
                        {Enum(a, "resource", ap, Game::Resource::Mineral), Int(a, "amount", ap, 0)});
                });
                objective.rewards.push_back(std::move(reward));
            });
            mission->optionalGoals.push_back(std::move(objective));
        });
        ForEach(v, "checklists", p, [&](const Value& c, const std::string& cp) {
            mission->checklists.push_back(ReadChecklist(c, cp));
        });
        ForEach(v, "availableBuildings", p, [&](const Value& b, const std::string& bp) {
            mission->availableBuildings.push_back(BuildingRef(b, bp));
        });
        mission->availableTerraformings = Shapes(v, "availableTerraformings", p);
        mission->overrideTerraformings = Overrides(v, "overrideTerraformings", p);
        mission->availableExtraTerraformings = Shapes(v, "availableExtraTerraformings", p);
        mission->overrideExtraTerraformings = Overrides(v, "overrideExtraTerraformings", p);
        mission->music = Text(v, "music");
        _db.missions.push_back(std::move(mission));
    }

    std::vector<Mission::TerraformOverride> Overrides(const Value& object, const char* key,
                                                      const std::string& path) {
        std::vector<Mission::TerraformOverride> overrides;
        ForEach(object, key, path, [&](const Value& o, const std::string& op) {
            overrides.push_back({Text(o, "tag"), Shapes(o, "overrideTerraformings", op)});
        });
        return overrides;
    }

    Mission::Checklist ReadChecklist(const Value& v, const std::string& p) {
        Mission::Checklist checklist;
        ForEach(v, "objectives", p, [&](const Value& o, const std::string& op) {
            Mission::ChecklistObjective objective;
            const Value& condition = Field(o, "objective");
            if (!condition.is_null()) objective.objective = ReadCondition(condition, Sub(op, "objective"));
            objective.waitFotTurnNumber = Int(o, "waitFotTurnNumber", op, 0);
            objective.applyTeffarorming = Bool(o, "applyTeffarorming");
            objective.disableBuilding = OptionalBuilding(o, "disableBuilding", op);
            objective.disableBuildingCoords = Coords(o, "disableBuildingCoords", op);
            objective.enableBuilding = OptionalBuilding(o, "enableBuilding", op);
            objective.enableBuildingCoords = Coords(o, "enableBuildingCoords", op);
            objective.destroyBuilding = OptionalBuilding(o, "destroyBuilding", op);
            objective.dontMindOthersToBeToggled = Bool(o, "dontMindOthersToBeToggled");
            objective.destroyBuildingCoords = Coords(o, "destroyBuildingCoords", op);
            const Value& force = Field(o, "forceData");
            const std::string fp = Sub(op, "forceData");
            objective.forceData.forceBuildings = Bool(force, "forceBuildings");
            ForEach(force, "availableBuildings", fp, [&](const Value& b, const std::string& bp) {
                objective.forceData.availableBuildings.push_back(BuildingRef(b, bp));
            });
            objective.forceData.forceLocations = Bool(force, "forceLocations");
            objective.forceData.availableCoords = Coords(force, "availableCoords", fp);
            objective.forceData.forceTerraformings = Bool(force, "forceTerraformings");
            objective.forceData.availableTerraformings = Shapes(force, "availableTerraformings", fp);
            objective.completeOverlay = Text(o, "completeOverlay");
            objective.completeAdditionalOverlay = Text(o, "completeAdditionalOverlay");
            checklist.objectives.push_back(std::move(objective));
        });
        checklist.blockNextTurn = Bool(v, "blockNextTurn");
        checklist.blockTerraforming = Bool(v, "blockTerraforming");
        checklist.blockBarters = Bool(v, "blockBarters");
        checklist.blockColonists = Bool(v, "blockColonists");
        checklist.blockConstructionCounting = Bool(v, "blockConstructionCounting");
        checklist.blockDeconstruction = Bool(v, "blockDeconstruction");
        checklist.blockSwitchOnOff = Bool(v, "blockSwitchOnOff");
        checklist.appearanceTurn = Int(v, "appearanceTurn", p, 0);
        checklist.startOverlay = Text(v, "startOverlay");
        checklist.startAdditionalOverlay = Text(v, "startAdditionalOverlay");
        checklist.completeOverlay = Text(v, "completeOverlay");
        return checklist;
    }

    // Only the Starship type founds a base, and it reaches the other buildings through tunnels.
    void CheckStarbase() {
        for (std::size_t i = 0; i < _db.availableBuildings.size(); ++i) {
            const Building& building = *_db.availableBuildings[i];
            const std::string p = Sub(_buildingPaths[i], "info");
            const bool starship = building.id == Map::Building::Starship;
            if (building.info.starbase && !starship) Error(Sub(p, "starbase"), "only Starship is a starbase");
            if (starship && !building.info.starbase)
                Error(Sub(p, "starbase"), "the Starship must be a starbase");
            if (starship && building.info.connections != Game::Communications::Tunnels) {
                Error(Sub(p, "connections"), "the Starship links by Tunnels");
            }
        }
    }

    EntitiesDatabase& _db;
    std::vector<std::string>& _errors;
    std::filesystem::path _folder;
    std::map<std::string, Building*> _buildingKeys;
    std::map<std::string, Surface*> _surfaceKeys;
    std::map<std::string, MissionSet*> _setKeys;
    std::map<std::string, Mission*> _missionUids;
    std::set<std::string> _missionUidSet;
    std::vector<std::string> _buildingPaths;
};
}  // namespace

CatalogueLoader::Result CatalogueLoader::LoadText(std::string_view json,
                                                  const std::filesystem::path& documentsFolder) {
    Result result;
    const Value root = Value::parse(json, nullptr, false);
    if (root.is_discarded()) {
        result.errors.push_back("$: the catalogue is not JSON");
        return result;
    }
    auto database = std::make_unique<EntitiesDatabase>();
    Reader(*database, result.errors, documentsFolder).Read(root);
    if (result.errors.empty()) result.database = std::move(database);
    return result;
}

CatalogueLoader::Result CatalogueLoader::LoadFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "catalogue.json";
    std::optional<std::string> text = engine::Files::ReadFile(file);
    if (!text) {
        Result result;
        result.errors.push_back("$: " + file.string() + " cannot be read");
        return result;
    }
    return LoadText(*text, folder);
}

std::shared_ptr<EntitiesDatabase> CatalogueLoader::Shared() {
    static const std::shared_ptr<EntitiesDatabase> shared = [] {
        Result result = LoadFolder(engine::Files::ContentPath());
        for (const std::string& error : result.errors) engine::Log::Error("[Catalogue] " + error);
        return std::shared_ptr<EntitiesDatabase>(std::move(result.database));
    }();
    return shared;
}
