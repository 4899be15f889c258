#include "session/SimpleStateJson.h"

#include "engine/io/Json.h"

namespace {

using Value = RecordJson::Value;

template <typename E>
E EnumIn(const Value& object, std::string_view key) {
    const std::int32_t value = RecordJson::Int(object, key);
    if (!engine::EnumInRange<E>(value))
        throw RecordJson::Invalid("\"" + std::string(key) + "\" is out of range");
    return static_cast<E>(value);
}

Value ContextToJson(const ScoreContext& context) {
    Value object = Value::object();
    object["turnNumber"] = context.turnNumber;
    object["row"] = context.row;
    object["col"] = context.col;
    object["building"] = static_cast<std::int32_t>(context.building);
    object["buildingsCount"] = context.buildingsCount;
    object["buildingLevel"] = context.buildingLevel;
    object["terraformingFrom"] = static_cast<std::int32_t>(context.terraformingFrom);
    object["terraformingTo"] = static_cast<std::int32_t>(context.terraformingTo);
    object["objectiveConditionUID"] = context.objectiveConditionUID;
    return object;
}

ScoreContext ContextFromJson(const Value& object) {
    ScoreContext context;
    context.turnNumber = RecordJson::Int(object, "turnNumber");
    context.row = RecordJson::Int(object, "row");
    context.col = RecordJson::Int(object, "col");
    context.building = EnumIn<Map::Building>(object, "building");
    context.buildingsCount = RecordJson::Int(object, "buildingsCount");
    context.buildingLevel = RecordJson::Int(object, "buildingLevel");
    context.terraformingFrom = EnumIn<Map::Surface>(object, "terraformingFrom");
    context.terraformingTo = EnumIn<Map::Surface>(object, "terraformingTo");
    context.objectiveConditionUID = RecordJson::Text(object, "objectiveConditionUID");
    return context;
}

}  // namespace

Value SimpleStateJson::ScoreToJson(const std::optional<Score>& score) {
    Value changes = Value::array();
    if (score) {
        for (const ScoreChange& change : score->scoreChanges) {
            Value entry = Value::object();
            entry["amount"] = change.amount;
            entry["reason"] = static_cast<std::int32_t>(change.reason);
            entry["context"] = ContextToJson(change.context);
            changes.push_back(std::move(entry));
        }
    }
    Value object = Value::object();
    object["scoreChanges"] = std::move(changes);
    return object;
}

Score SimpleStateJson::ScoreFromJson(const Value& object) {
    Score score;
    if (const Value* changes = RecordJson::List(object, "scoreChanges")) {
        for (const Value& entry : *changes) {
            if (!entry.is_object()) throw RecordJson::Invalid("a score change is not an object");
            ScoreChange change;
            change.amount = RecordJson::Int(entry, "amount");
            change.reason = EnumIn<ScoreReason>(entry, "reason");
            const Value* context = RecordJson::Object(entry, "context");
            if (context) change.context = ContextFromJson(*context);
            score.scoreChanges.push_back(std::move(change));
        }
    }
    return score;
}

std::string SimpleStateJson::ToJson(const SimpleState& record) {
    Value object = Value::object();
    object["version"] = record.version;
    object["timestamp"] = record.timestamp;
    object["width"] = record.width;
    object["height"] = record.height;
    object["surface"] = RecordJson::ListOf(record.surface);
    object["building"] = RecordJson::ListOf(record.building);
    object["enabled"] = RecordJson::ListOf(record.enabled);
    object["turn"] = record.turn;
    object["resources"] = RecordJson::ListOf(record.resources);
    object["mission"] = record.mission;
    object["completedObjectives"] = RecordJson::ListOf(record.completedObjectives);
    object["settlersTaken"] = record.settlersTaken;
    object["terraformingApplied"] = record.terraformingApplied;
    object["extraTerraformingApplied"] = record.extraTerraformingApplied;
    object["featureTerraformingApplied"] = false;
    object["overrideTerraformingTag"] = record.overrideTerraformingTag;
    object["overrideExtraTerraformingTag"] = record.overrideExtraTerraformingTag;
    object["turnSeed"] = record.turnSeed;
    object["turnConstructionsCount"] = record.turnConstructionsCount;
    object["turnBartersTaken"] = RecordJson::ListOf(record.turnBartersTaken);
    object["turnTerraformBartersTaken"] = RecordJson::ListOf(record.turnTerraformBartersTaken);
    Value coords = Value::array();
    if (record.turnBuildedCoords) {
        for (const Coord& cell : *record.turnBuildedCoords) {
            Value entry = Value::object();
            entry["row"] = cell.row;
            entry["col"] = cell.col;
            coords.push_back(std::move(entry));
        }
    }
    object["turnBuildedCoords"] = std::move(coords);
    object["score"] = ScoreToJson(record.score);
    object["generatedMissionType"] = record.generatedMissionType;
    object["rewardedObjectives"] = RecordJson::ListOf(record.rewardedObjectives);
    return engine::Json::Dump(object);
}

std::optional<SimpleState> SimpleStateJson::FromJson(std::string_view text, std::string* error) {
    try {
        const Value object = RecordJson::ParseObject(text);
        SimpleState record;
        record.version = RecordJson::Int(object, "version");
        record.timestamp = RecordJson::Int64(object, "timestamp");
        record.width = RecordJson::Int(object, "width");
        record.height = RecordJson::Int(object, "height");
        record.surface = RecordJson::IntList(object, "surface");
        record.building = RecordJson::IntList(object, "building");
        record.enabled = RecordJson::IntList(object, "enabled");
        record.turn = RecordJson::Int(object, "turn");
        record.resources = RecordJson::IntList(object, "resources");
        record.mission = RecordJson::Text(object, "mission");
        record.completedObjectives = RecordJson::TextList(object, "completedObjectives");
        record.settlersTaken = RecordJson::Bool(object, "settlersTaken");
        record.terraformingApplied = RecordJson::Bool(object, "terraformingApplied");
        record.extraTerraformingApplied = RecordJson::Bool(object, "extraTerraformingApplied");
        record.featureTerraformingApplied = false;
        record.overrideTerraformingTag = RecordJson::Text(object, "overrideTerraformingTag");
        record.overrideExtraTerraformingTag = RecordJson::Text(object, "overrideExtraTerraformingTag");
        record.turnSeed = RecordJson::Int(object, "turnSeed");
        record.turnConstructionsCount = RecordJson::Int(object, "turnConstructionsCount");
        record.turnBartersTaken = RecordJson::TextList(object, "turnBartersTaken");
        record.turnTerraformBartersTaken = RecordJson::TextList(object, "turnTerraformBartersTaken");
        if (const Value* coords = RecordJson::List(object, "turnBuildedCoords")) {
            record.turnBuildedCoords.emplace();
            for (const Value& entry : *coords) {
                if (!entry.is_object()) throw RecordJson::Invalid("a built cell is not an object");
                record.turnBuildedCoords->push_back(
                    Coord(RecordJson::Int(entry, "row"), RecordJson::Int(entry, "col")));
            }
        }
        if (const Value* score = RecordJson::Object(object, "score")) record.score = ScoreFromJson(*score);
        record.generatedMissionType = RecordJson::Int(object, "generatedMissionType");
        record.rewardedObjectives = RecordJson::TextList(object, "rewardedObjectives");
        return record;
    } catch (const RecordJson::Invalid& invalid) {
        if (error) *error = invalid.what();
        return std::nullopt;
    }
}
