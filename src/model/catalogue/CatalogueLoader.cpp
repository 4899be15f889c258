/*
 * Turns the catalogue's JSON into an EntitiesDatabase, all or nothing. LoadFolder reads the file
 * and passes its text to LoadText, which parses it, runs one Reader over the root and hands out
 * the database only when no error was noted. After a fault the Reader goes on with a fallback
 * value, so one run can report many errors. Shared keeps a single loaded database for the process.
 */
#include "model/catalogue/CatalogueLoader.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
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
using Node = engine::JsonReader::Node;

// One reading of a catalogue: the records made so far, the faults (in the JSON reader) and the
// documents folder.
class Reader {
public:
    // The database is held by reference and must outlive the reading; the folder is the base for
    // the documents that records name.
    Reader(EntitiesDatabase& db, std::filesystem::path folder) : _db(db), _folder(std::move(folder)) {}

    // Reads the sections in order of dependence, since a reference resolves only against keys
    // already collected. Missions name buildings, sets name missions, and the two mapping tables
    // name buildings, surfaces and sets. Moving a section ahead of one it refers to would turn its
    // valid names into errors.
    void Read(const Node& root) {
        if (!root.IsObject()) {
            root.Error("the catalogue is not an object");
            return;
        }
        _db.singleDayBarterDeals = root["singleDayBarterDeals"].Int(1);
        ForEach(root["buildings"], [&](const Node& v) { ReadBuilding(v); });
        ForEach(root["surfaces"], [&](const Node& v) { ReadSurface(v); });
        ForEach(root["resources"], [&](const Node& v) {
            auto resource = std::make_shared<Resource>();
            resource->id = Enum(v, "id", Game::Resource::Mineral);
            resource->resourceIcon = v["resourceIcon"].Text();
            _db.availableResources.push_back(std::move(resource));
        });
        ForEach(root["missions"], [&](const Node& v) { ReadMission(v); });
        // Sets first by key, then their references, so a set may require one listed after it.
        ForEach(root["missionSets"], [&](const Node& v) {
            auto set = std::make_shared<MissionSet>();
            // The key map takes a plain pointer before the shared pointer is moved into the
            // database. Moving the owner does not move the record, so the pointer stays good;
            // buildings, surfaces and missions are registered in the same way.
            set->key = Key(v, _setKeys, set.get());
            set->placeName = v["placeName"].Text();
            set->music = v["music"].Text();
            _db.availableMissionSets.push_back(std::move(set));
        });
        std::size_t setIndex = 0;
        ForEach(root["missionSets"], [&](const Node& v) {
            // Pairs elements with sets by position. This holds because the first pass added one
            // set for each element, faulty ones included; skipping one there would give later sets
            // the wrong references.
            MissionSet& set = *_db.availableMissionSets[setIndex++];
            ForEach(v["missions"], [&](const Node& m) { set.missions.push_back(MissionRef(m)); });
            ForEach(v["requiredToBeComplete"],
                    [&](const Node& s) { set.requiredToBeComplete.push_back(SetRef(s)); });
        });
        _db.moonMissionSet = OptionalRef(root["moonMissionSet"], [&](const Node& v) { return SetRef(v); });
        _db.survivorModeMission =
            OptionalRef(root["survivorModeMission"], [&](const Node& v) { return MissionRef(v); });
        _db.sandboxModeMission =
            OptionalRef(root["sandboxModeMission"], [&](const Node& v) { return MissionRef(v); });
        ForEach(root["surfaceRemaps"], [&](const Node& v) {
            _db.surfaceRemaps.push_back({ReadCombo(v["from"]), ReadCombo(v["to"])});
        });
        _db.availableTerraformings = Shapes(root["availableTerraformings"]);
        std::set<std::string> barterUids;
        ForEach(root["barters"], [&](const Node& v) {
            auto barter = std::make_shared<Barter>();
            barter->uid = Uid(v, barterUids);
            barter->youGive = Amounts(v["youGive"]);
            barter->theyGive = Amounts(v["theyGive"]);
            barter->sortingOrder = v["sortingOrder"].Int(0);
            _db.availableBarters.push_back(std::move(barter));
        });
        std::set<std::string> labUids;
        ForEach(root["terraformBarters"], [&](const Node& v) {
            auto barter = std::make_shared<TerraformBarter>();
            barter->uid = Uid(v, labUids);
            barter->youGive = Amounts(v["youGive"]);
            barter->terraforms = Shapes(v["terraforms"]);
            // ForEach passes over an absent list in silence, so this check is what reports an
            // offer with no shapes at all.
            if (barter->terraforms.empty()) v["terraforms"].Error("a lab offer needs at least one shape");
            barter->sortingOrder = v["sortingOrder"].Int(0);
            _db.availableTerraformBarters.push_back(std::move(barter));
        });
        ForEach(root["terraformingScoreTable"], [&](const Node& v) {
            TerraformingScoreTable::ScoreRow row;
            // A faulty row is reported but still added, empty, so the rows after it keep their
            // index.
            if (!v.IsList())
                v.Error("a score row is a list of integers");
            else
                for (const Node& score : v.Elements()) row.scores.push_back(RequiredInt(score));
            _db.terraformingScoreTable.scoreRows.push_back(std::move(row));
        });
        ForEach(root["buildingMissionMapping"], [&](const Node& v) {
            _db.buildingMissionMapping.entries.push_back(
                {BuildingRef(v["fromBuilding"]), SetRef(v["missionSet"]), BuildingRef(v["mappedBuilding"])});
        });
        ForEach(root["surfaceMissionMapping"], [&](const Node& v) {
            _db.surfaceMissionMapping.entries.push_back(
                {SurfaceRef(v["fromSurface"]), SetRef(v["missionSet"]), SurfaceRef(v["mappedSurface"])});
        });
        LevelConfigsReader::Read(root["levelConfigs"], _db);
        // The tutorial overlays read their own records (content/README.md).
        root["tutorialOverlays"].MarkAllRead();
        CheckStarbase();
    }

private:
    // Calls each once per element, in file order. An absent list counts as empty and is no fault,
    // while a value of another kind is reported and gives no calls. A list that must not be empty
    // is therefore checked by its reader afterwards, as in Templates.
    template <typename F>
    void ForEach(const Node& list, F&& each) {
        if (list.IsAbsent()) return;
        if (!list.IsList()) {
            list.Error("is not a list");
            return;
        }
        for (const Node& element : list.Elements()) each(element);
    }

    // A text where a name must stand: anything else reads as the empty name, whose fault the caller
    // names (an unknown value, a missing reference).
    static std::string Name(const Node& v) { return v->is_string() ? v->get<std::string>() : std::string(); }

    // Notes an error for an absent value and then answers 0 so that reading can go on. Members
    // that may be left out call Int with their fallback directly.
    std::int32_t RequiredInt(const Node& v) {
        if (v.IsAbsent()) {
            v.Error("is not an integer");
            return 0;
        }
        return v.Int(0);
    }
    std::vector<std::int32_t> Ints(const Node& list) {
        std::vector<std::int32_t> values;
        ForEach(list, [&](const Node& v) { values.push_back(RequiredInt(v)); });
        return values;
    }

    // Looks the text up among the names of the enumeration. A value that is not text arrives as
    // the empty name and gets the same error as a misspelt one. The fallback only keeps the
    // reading going, since the error already withholds the database.
    template <typename E>
    E EnumValue(const Node& v, E fallback) {
        const std::string name = Name(v);
        if (std::optional<E> value = engine::EnumFromName<E>(name)) return *value;
        v.Error("unknown value \"" + name + "\"");
        return fallback;
    }
    // With required set to false, an absent member quietly takes the fallback. A name that is
    // present but unknown is an error in both cases, so a typing mistake in an optional member
    // does not pass as its default.
    template <typename E>
    E Enum(const Node& object, const char* key, E fallback, bool required = true) {
        const Node v = object[key];
        if (v.IsAbsent() && !required) return fallback;
        return EnumValue(v, fallback);
    }

    // A unique, non-empty key among the records of one kind.
    template <typename R>
    std::string Key(const Node& object, std::map<std::string, R*>& keys, R* record) {
        const Node v = object["key"];
        const std::string key = v.Text();
        // On a duplicate, emplace leaves the first record in the map, so references keep resolving
        // to that one while the error is noted. An empty key is not entered, so an empty reference
        // cannot match it.
        if (key.empty())
            v.Error("a record needs a non-empty key");
        else if (!keys.emplace(key, record).second)
            v.Error("duplicate key \"" + key + "\"");
        return key;
    }
    // Uniqueness reaches as far as the set the caller passes. Missions share one set; barters and
    // lab offers have one each, so the same uid may stand once in both lists.
    std::string Uid(const Node& object, std::set<std::string>& uids) {
        const Node v = object["uid"];
        const std::string uid = v.Text();
        if (uid.empty())
            v.Error("a uid must not be empty");
        else if (!uids.insert(uid).second)
            v.Error("duplicate uid \"" + uid + "\"");
        return uid;
    }

    // Resolves a name to a record read earlier. Null is returned only together with an error, so
    // callers store the result unchecked: a database holding such a null is not handed out. The
    // pointer does not own the record, whose shared pointer lies in the database.
    template <typename R>
    R* Ref(const Node& v, const std::map<std::string, R*>& keys, const char* kind) {
        const std::string key = Name(v);
        auto it = keys.find(key);
        if (it == keys.end()) {
            v.Error(std::string("no ") + kind + " \"" + key + "\"");
            return nullptr;
        }
        return it->second;
    }
    const Building* BuildingRef(const Node& v) { return Ref(v, _buildingKeys, "building"); }
    const Surface* SurfaceRef(const Node& v) { return Ref(v, _surfaceKeys, "surface"); }
    const MissionSet* SetRef(const Node& v) { return Ref(v, _setKeys, "mission set"); }
    const Mission* MissionRef(const Node& v) { return Ref(v, _missionUids, "mission"); }
    // Absent means no reference and gives null without an error, while a name that is present must
    // still resolve. The return type is taken from resolve, so the null and the record share one
    // pointer type.
    template <typename F>
    auto OptionalRef(const Node& v, F&& resolve) -> decltype(resolve(v)) {
        return v.IsAbsent() ? nullptr : resolve(v);
    }
    const Building* OptionalBuilding(const Node& v) {
        return OptionalRef(v, [&](const Node& b) { return BuildingRef(b); });
    }

    // Entries keep the file's order, and a resource listed twice stays as two entries instead of
    // being summed.
    std::vector<Game::Amount> Amounts(const Node& list) {
        std::vector<Game::Amount> amounts;
        ForEach(list, [&](const Node& v) {
            amounts.push_back({Enum(v, "resource", Game::Resource::Mineral), v["amount"].Int(0)});
        });
        return amounts;
    }
    std::vector<Coord> Coords(const Node& list) {
        std::vector<Coord> coords;
        ForEach(list, [&](const Node& v) { coords.emplace_back(v["row"].Int(0), v["col"].Int(0)); });
        return coords;
    }

    // Reads the file that v names, relative to the documents folder. Each failure notes an error
    // and returns the document with an empty text, which tells Shapes that there is nothing to
    // parse.
    TextDocument Document(const Node& v) {
        TextDocument document;
        document.name = Name(v);
        if (document.name.empty()) {
            v.Error("a document needs a file name");
            return document;
        }
        // A document is content: a name that leaves the folder ("../..", or a path from the root
        // read as one inside it) reads nothing outside.
        const std::optional<std::filesystem::path> file = engine::Files::PathInside(_folder, document.name);
        if (!file) {
            v.Error("document \"" + document.name + "\" is not a path inside the content folder");
            return document;
        }
        // A missing file and a failed read both end as nullopt and share the error below.
        std::optional<std::string> text =
            engine::Files::Exists(*file) ? engine::Files::ReadFile(*file) : std::nullopt;
        if (!text) {
            v.Error("document \"" + document.name + "\" cannot be read");
            return document;
        }
        document.text = std::move(*text);
        return document;
    }
    // Terraforming shape documents, each checked by the shape reader of the rules.
    std::vector<TextDocument> Shapes(const Node& list) {
        std::vector<TextDocument> shapes;
        ForEach(list, [&](const Node& v) {
            TextDocument document = Document(v);
            // A document that could not be read already has its error; parsing its empty text
            // could only add a second one about the format.
            if (!document.text.empty()) {
                // Parsed just for its exception: the result is dropped, and a format error is
                // noted on this element so that the remaining shapes are still checked. An
                // exception of another type is not caught here.
                try {
                    (void)Game::ParseSingleTerraforming(document);
                } catch (const LevelDescription::FormatError& error) {
                    v.Error(std::string("shape \"") + document.name + "\": " + error.what());
                }
            }
            shapes.push_back(std::move(document));
        });
        return shapes;
    }
    std::vector<std::string> Templates(const Node& list) {
        std::vector<std::string> templates;
        ForEach(list, [&](const Node& t) { templates.push_back(t.Text()); });
        // Catches an absent list as well as an empty one, since both leave templates empty.
        if (templates.empty()) list.Error("a look needs at least one template");
        return templates;
    }

    // Adds one record to the database and one node to _buildingInfos for each element, even a
    // faulty one. CheckStarbase pairs the two lists by index, so an early return between the two
    // additions would break it.
    void ReadBuilding(const Node& v) {
        auto building = std::make_shared<Building>();
        building->key = Key(v, _buildingKeys, building.get());
        building->id = Enum(v, "id", Map::Building::Empty);
        building->highlighted = v["highlighted"].Text();
        building->pressed = v["pressed"].Text();
        building->selected = v["selected"].Text();
        building->disabled = v["disabled"].Text();
        building->templates = Templates(v["templates"]);

        const Node infoValue = v["info"];
        Game::BuildingInfo& info = building->info;
        info.name = infoValue["name"].Text();
        ForEach(infoValue["terrain"],
                [&](const Node& s) { info.terrain.push_back(EnumValue(s, Map::Surface::Empty)); });
        info.requireWaterFeature = infoValue["requireWaterFeature"].Bool();
        info.supressWaterFeature = infoValue["supressWaterFeature"].Bool();
        // The three tables obey one length rule, so the loop walks pairs of a JSON key and the
        // table to fill. The pointers make it write into info itself.
        for (const auto& [key, table] :
             {std::pair{"bonuses", &info.bonuses}, std::pair{"levels", &info.levels},
              std::pair{"levelScores", &info.levelScores}}) {
            *table = Ints(infoValue[key]);
            // No entries means no table and passes. A list of 4 numbers is stored as read and
            // reported with its size, so the message shows what the catalogue held.
            if (!table->empty() && table->size() != static_cast<std::size_t>(Game::TABLE_LENGTH)) {
                infoValue[key].Error("a neighbour table has 0 or 5 entries, not " +
                                     std::to_string(table->size()));
            }
        }
        info.constructionScore = infoValue["constructionScore"].Int(0);
        info.connections = Enum(infoValue, "connections", Game::Communications::None, false);
        info.production = Amounts(infoValue["production"]);
        info.providesFeature = Enum(infoValue, "providesFeature", Game::GameFeature::None, false);
        info.construction = Amounts(infoValue["construction"]);
        info.starbase = infoValue["starbase"].Bool();
        info.uniqueConstruction = infoValue["uniqueConstruction"].Bool();
        _buildingInfos.push_back(infoValue);
        _db.availableBuildings.push_back(std::move(building));
    }

    void ReadSurface(const Node& v) {
        auto surface = std::make_shared<Surface>();
        surface->key = Key(v, _surfaceKeys, surface.get());
        surface->id = Enum(v, "id", Map::Surface::Empty);
        // An omitted condition reads as None here and in ReadCombo, so a plain surface is written
        // alike in a surface record and in a remap.
        surface->condition = Enum(v, "condition", Surface::Condition::None, false);
        surface->templates = Templates(v["templates"]);
        _db.availableSurfaces.push_back(std::move(surface));
    }

    EntitiesDatabase::Combo ReadCombo(const Node& v) {
        return {Enum(v, "type", Map::Surface::Empty), Enum(v, "condition", Surface::Condition::None, false)};
    }

    // Builds a condition tree by recursion. The kind picks the class, its branch reads the members
    // of that class, and the members common to all kinds are set at the end. A value that is no
    // object or has an unknown kind gives null with an error, so callers must expect null.
    std::shared_ptr<Condition> ReadCondition(const Node& v) {
        if (!v.IsObject()) {
            v.Error("a condition is an object");
            return nullptr;
        }
        const std::string kind = v["kind"].Text();
        std::shared_ptr<Condition> condition;
        if (kind == "And") {
            auto all = std::make_shared<AndCondition>();
            // A child that fails is stored as null instead of being dropped. This keeps index i in
            // conditions equal to element i of the JSON list, which ReadMission needs when it
            // matches rows with their nodes.
            ForEach(v["conditions"], [&](const Node& c) { all->conditions.push_back(ReadCondition(c)); });
            condition = all;
        } else if (kind == "Not") {
            auto negation = std::make_shared<NotCondition>();
            const Node child = v["condition"];
            // Tested before the recursion so that the error speaks of the Not condition and not
            // just of a value that is no object.
            if (child.IsAbsent())
                child.Error("a Not condition needs a condition");
            else
                negation->condition = ReadCondition(child);
            condition = negation;
        } else if (kind == "Building" || kind == "ConnectBuilding") {
            // ConnectBuilding derives from the Building condition. Its own members are set through
            // the derived pointer first; then both kinds are held by the base pointer and share
            // the reading of type, mustBeConnected and amount.
            std::shared_ptr<BuildingCondition> building;
            if (kind == "Building") {
                building = std::make_shared<BuildingCondition>();
            } else {
                auto connect = std::make_shared<ConnectBuildingCondition>();
                connect->connectionRef = OptionalBuilding(v["connectionRef"]);
                connect->allowDisabled = v["allowDisabled"].Bool();
                building = connect;
            }
            building->type = Enum(v, "type", Map::Building::Empty);
            building->mustBeConnected = v["mustBeConnected"].Bool();
            building->amount = v["amount"].Int(0);
            condition = building;
        } else if (kind == "Resource") {
            auto resource = std::make_shared<ResourceCondition>();
            resource->type = Enum(v, "type", Game::Resource::Mineral);
            resource->conditionType =
                Enum(v, "conditionType", ResourceCondition::ConditionType::GreaterOrEqual, false);
            resource->value = v["value"].Int(0);
            condition = resource;
        } else if (kind == "Turn") {
            auto turn = std::make_shared<TurnCondition>();
            turn->turn = v["turn"].Int(0);
            condition = turn;
        } else {
            v["kind"].Error("unknown condition kind \"" + kind + "\"");
            v.MarkAllRead();  // its other members mean nothing without a kind
            return nullptr;
        }
        // No uid is demanded at this point, so conditions nested inside others may go without one.
        // RowUid asks for it where it is needed.
        condition->uid = v["uid"].Text();
        condition->lockOnSuccess = v["lockOnSuccess"].Bool();
        return condition;
    }

    // Goal rows and optional objectives are saved by uid: each needs its own.
    void RowUid(const Condition* condition, const Node& v, std::set<std::string>& uids) {
        // ReadCondition has already noted why the condition is null, so a second error would add
        // nothing.
        if (condition == nullptr) return;
        if (condition->uid.empty())
            v["uid"].Error("a goal needs a non-empty uid");
        else if (!uids.insert(condition->uid).second)
            v["uid"].Error("duplicate goal uid \"" + condition->uid + "\"");
    }

    void ReadMission(const Node& v) {
        auto mission = std::make_shared<Mission>();
        mission->uid = Uid(v, _missionUidSet);
        // An empty uid was reported by Uid and stays out of the map. For a duplicate, emplace
        // keeps the first mission as the target of references.
        if (!mission->uid.empty()) _missionUids.emplace(mission->uid, mission.get());
        mission->missionType = Enum(v, "missionType", Mission::MissionType::Campaign, false);
        mission->missionName = v["missionName"].Text();
        // A mission may have no level. Calling Document on the absent member would report a
        // missing file name.
        if (!v["level"].IsAbsent()) mission->level = Document(v["level"]);
        // Goals and optional objectives share this set, so a uid used by one cannot return in the
        // other. It is made anew for each mission, so two missions may use the same uids.
        std::set<std::string> goalUids;
        const Node goals = v["goals"];
        if (!goals.IsAbsent()) {
            auto root = ReadCondition(goals);
            // The goals are read like any condition and then narrowed. The cast gives null for
            // another kind, and the error below is added only when root exists, because a null
            // root was reported already.
            mission->goals = std::dynamic_pointer_cast<AndCondition>(root);
            if (root && !mission->goals) goals.Error("the goals are an And condition");
            if (mission->goals) {
                // Only the direct children of the And are goal rows. In an And holding a Not
                // around a Turn condition, the Not needs a uid and the Turn does not.
                for (std::size_t i = 0; i < mission->goals->conditions.size(); ++i)
                    RowUid(mission->goals->conditions[i].get(), goals["conditions"][i], goalUids);
            }
        }
        ForEach(v["optionalGoals"], [&](const Node& o) {
            Mission::OptionalObjective objective;
            objective.appearanceTurn = o["appearanceTurn"].Int(0);
            // Read without a test for absence, unlike a checklist objective, because an optional
            // goal must have its condition.
            objective.objective = ReadCondition(o["objective"]);
            RowUid(objective.objective.get(), o["objective"], goalUids);
            ForEach(o["rewards"], [&](const Node& r) {
                Mission::ObjectiveReward reward;
                reward.type = Enum(r, "type", Mission::RewardType::None, false);
                reward.scoreReword = r["scoreReword"].Int(0);
                ForEach(r["resourceRewards"], [&](const Node& a) {
                    reward.resourceRewards.push_back(
                        {Enum(a, "resource", Game::Resource::Mineral), a["amount"].Int(0)});
                });
                objective.rewards.push_back(std::move(reward));
            });
            mission->optionalGoals.push_back(std::move(objective));
        });
        ForEach(v["checklists"], [&](const Node& c) { mission->checklists.push_back(ReadChecklist(c)); });
        ForEach(v["availableBuildings"],
                [&](const Node& b) { mission->availableBuildings.push_back(BuildingRef(b)); });
        mission->availableTerraformings = Shapes(v["availableTerraformings"]);
        mission->overrideTerraformings = Overrides(v["overrideTerraformings"]);
        mission->availableExtraTerraformings = Shapes(v["availableExtraTerraformings"]);
        mission->overrideExtraTerraformings = Overrides(v["overrideExtraTerraformings"]);
        mission->music = v["music"].Text();
        _db.missions.push_back(std::move(mission));
    }

    // Pairs each tag with its own list of shapes. Those documents are loaded and checked here like
    // the mission's regular ones, so a faulty override shows at load time.
    std::vector<Mission::TerraformOverride> Overrides(const Node& list) {
        std::vector<Mission::TerraformOverride> overrides;
        ForEach(list, [&](const Node& o) {
            overrides.push_back({o["tag"].Text(), Shapes(o["overrideTerraformings"])});
        });
        return overrides;
    }

    // Reads the objectives in file order, then the switches that hold for the whole list. The
    // building references of an objective may be left out and are then null, and an absent
    // coordinate list is empty.
    Mission::Checklist ReadChecklist(const Node& v) {
        Mission::Checklist checklist;
        ForEach(v["objectives"], [&](const Node& o) {
            Mission::ChecklistObjective objective;
            // An objective may stand without a condition, which leaves the pointer null;
            // ReadCondition would report the absent value as no object.
            if (!o["objective"].IsAbsent()) objective.objective = ReadCondition(o["objective"]);
            // Member names are matched letter by letter, so this key and the next must agree with
            // the spelling used in the catalogue.
            objective.waitFotTurnNumber = o["waitFotTurnNumber"].Int(0);
            objective.applyTeffarorming = o["applyTeffarorming"].Bool();
            objective.disableBuilding = OptionalBuilding(o["disableBuilding"]);
            objective.disableBuildingCoords = Coords(o["disableBuildingCoords"]);
            objective.enableBuilding = OptionalBuilding(o["enableBuilding"]);
            objective.enableBuildingCoords = Coords(o["enableBuildingCoords"]);
            objective.destroyBuilding = OptionalBuilding(o["destroyBuilding"]);
            objective.dontMindOthersToBeToggled = o["dontMindOthersToBeToggled"].Bool();
            objective.destroyBuildingCoords = Coords(o["destroyBuildingCoords"]);
            const Node force = o["forceData"];
            objective.forceData.forceBuildings = force["forceBuildings"].Bool();
            // The lists of forceData are read whether or not their flags are set. Their names and
            // shapes are thus always checked, and the members do not remain unread for the final
            // report.
            ForEach(force["availableBuildings"],
                    [&](const Node& b) { objective.forceData.availableBuildings.push_back(BuildingRef(b)); });
            objective.forceData.forceLocations = force["forceLocations"].Bool();
            objective.forceData.availableCoords = Coords(force["availableCoords"]);
            objective.forceData.forceTerraformings = force["forceTerraformings"].Bool();
            objective.forceData.availableTerraformings = Shapes(force["availableTerraformings"]);
            objective.completeOverlay = o["completeOverlay"].Text();
            objective.completeAdditionalOverlay = o["completeAdditionalOverlay"].Text();
            checklist.objectives.push_back(std::move(objective));
        });
        checklist.blockNextTurn = v["blockNextTurn"].Bool();
        checklist.blockTerraforming = v["blockTerraforming"].Bool();
        checklist.blockBarters = v["blockBarters"].Bool();
        checklist.blockColonists = v["blockColonists"].Bool();
        checklist.blockConstructionCounting = v["blockConstructionCounting"].Bool();
        checklist.blockDeconstruction = v["blockDeconstruction"].Bool();
        checklist.blockSwitchOnOff = v["blockSwitchOnOff"].Bool();
        checklist.appearanceTurn = v["appearanceTurn"].Int(0);
        checklist.startOverlay = v["startOverlay"].Text();
        checklist.startAdditionalOverlay = v["startAdditionalOverlay"].Text();
        checklist.completeOverlay = v["completeOverlay"].Text();
        return checklist;
    }

    // Only the Starship type founds a base, and it reaches the other buildings through tunnels.
    void CheckStarbase() {
        // Index i names the same building in both lists, since ReadBuilding adds to them together.
        // The stored node lets an error point at the record's info although its section was read
        // long before.
        for (std::size_t i = 0; i < _db.availableBuildings.size(); ++i) {
            const Building& building = *_db.availableBuildings[i];
            const Node& info = _buildingInfos[i];
            // Compares with Starship alone, so a MarsStarship or KeplerStarship marked as a
            // starbase is reported like any other building.
            const bool starship = building.id == Map::Building::Starship;
            if (building.info.starbase && !starship) info["starbase"].Error("only Starship is a starbase");
            if (starship && !building.info.starbase)
                info["starbase"].Error("the Starship must be a starbase");
            if (starship && building.info.connections != Game::Communications::Tunnels)
                info["connections"].Error("the Starship links by Tunnels");
        }
    }

    EntitiesDatabase& _db;
    std::filesystem::path _folder;
    // These maps do not own their records; they point into objects held by the database's lists
    // and serve only to resolve references during the reading.
    std::map<std::string, Building*> _buildingKeys;
    std::map<std::string, Surface*> _surfaceKeys;
    std::map<std::string, MissionSet*> _setKeys;
    std::map<std::string, Mission*> _missionUids;
    // Serves the duplicate check in Uid, which works on plain sets, while _missionUids finds the
    // mission for a reference.
    std::set<std::string> _missionUidSet;
    std::vector<Node> _buildingInfos;  // where each building's info was read, for the later checks
};
}  // namespace

// Answers either a database or at least one error, not both. The documents folder is given
// separately, so the text need not come from a file in it.
CatalogueLoader::Result CatalogueLoader::LoadText(std::string_view json,
                                                  const std::filesystem::path& documentsFolder) {
    Result result;
    // With exceptions turned off, malformed JSON comes back as a discarded value instead of a
    // throw, and is turned into an ordinary error below.
    const Value root = Value::parse(json, nullptr, false);
    if (root.is_discarded()) {
        result.errors.push_back("$: the catalogue is not JSON");
        return result;
    }
    auto database = std::make_unique<EntitiesDatabase>();
    engine::JsonReader reader;
    // The Reader is a temporary: its key maps and stored nodes end with this statement, while the
    // errors it noted remain in reader.
    Reader(*database, documentsFolder).Read(reader.Root(root));
    // Has to follow Read, as members count as read once they were asked for or marked. A misspelt
    // optional member, which otherwise just takes its default, comes to light here. The errors are
    // fetched after this step so that they include such members.
    reader.ReportUnreadMembers();
    result.errors = reader.Errors();
    // A single error withholds the whole database, so the null references and fallback values left
    // by failed reads do not reach a caller.
    if (result.errors.empty()) result.database = std::move(database);
    return result;
}

// Uses one folder both for catalogue.json and for the documents it names. An unreadable file is
// answered in the same form as faulty content, so callers have one kind of failure to handle.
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
    // The initialiser of a function-local static runs once, even when several threads call at the
    // same time. A failed load is kept as well: its errors are logged once, and later calls answer
    // null without trying again.
    static const std::shared_ptr<EntitiesDatabase> shared = [] {
        // The content path is asked for on the first call only, so a later change to it has no
        // effect on the shared database.
        Result result = LoadFolder(engine::Files::ContentPath());
        for (const std::string& error : result.errors) engine::Log::Error("[Catalogue] " + error);
        return std::shared_ptr<EntitiesDatabase>(std::move(result.database));
    }();
    return shared;
}
