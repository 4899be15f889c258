/*
 * Maps a game in progress to JSON and back through tables that pair each member name with a field.
 * The same table writes and reads, so the two directions cannot drift apart in their names. Tables
 * nest: the state uses the cell and ledger tables, the ledger the change table, and that one the
 * context table. Each is built on its first use and then kept, so a nested table is ready whenever
 * an outer one asks for it.
 */
#include "session/SimpleStateJson.h"

#include "session/RecordTable.h"

namespace {

using Value = RecordJson::Value;

// The innermost table, reached through the context of a score change. The text given to the
// constructor says what kind of record the table describes.
const RecordTable<ScoreContext>& ContextTable() {
    static const RecordTable<ScoreContext> table =
        RecordTable<ScoreContext>("a score context")
            .Add("turnNumber", &ScoreContext::turnNumber)
            .Add("row", &ScoreContext::row)
            .Add("col", &ScoreContext::col)
            .Add("building", &ScoreContext::building)
            .Add("buildingsCount", &ScoreContext::buildingsCount)
            .Add("buildingLevel", &ScoreContext::buildingLevel)
            .Add("terraformingFrom", &ScoreContext::terraformingFrom)
            .Add("terraformingTo", &ScoreContext::terraformingTo)
            .Add("objectiveConditionUID", &ScoreContext::objectiveConditionUID);
    return table;
}

// The third argument of the last entry is the table for the nested context, which is how one
// change is written as an object inside another.
const RecordTable<ScoreChange>& ChangeTable() {
    static const RecordTable<ScoreChange> table = RecordTable<ScoreChange>("a score change")
                                                      .Add("amount", &ScoreChange::amount)
                                                      .Add("reason", &ScoreChange::reason)
                                                      .Add("context", &ScoreChange::context, ContextTable());
    return table;
}

// A ledger is a single list, with ChangeTable applied to its entries.
const RecordTable<Score>& ScoreTable() {
    static const RecordTable<Score> table =
        RecordTable<Score>("a score ledger").Add("scoreChanges", &Score::scoreChanges, ChangeTable());
    return table;
}

// Used for the cells in turnBuildedCoords, each written as an object with a row and a col.
const RecordTable<Coord>& CellTable() {
    static const RecordTable<Coord> table =
        RecordTable<Coord>("a built cell").Add("row", &Coord::row).Add("col", &Coord::col);
    return table;
}

// A new saved member needs an entry here as well as a field in SimpleState. The names are the
// saved format: renaming one changes what existing records are matched against.
const RecordTable<SimpleState>& StateTable() {
    // The order of the entries is the order written. The featureTerraformingApplied entry has no
    // field behind it and is given as a fixed false. The grids are plain integers at this level,
    // so their lengths and values are not judged here.
    static const RecordTable<SimpleState> table =
        RecordTable<SimpleState>("a game in progress")
            .Add("version", &SimpleState::version)
            .Add("timestamp", &SimpleState::timestamp)
            .Add("width", &SimpleState::width)
            .Add("height", &SimpleState::height)
            .Add("surface", &SimpleState::surface)
            .Add("building", &SimpleState::building)
            .Add("enabled", &SimpleState::enabled)
            .Add("turn", &SimpleState::turn)
            .Add("resources", &SimpleState::resources)
            .Add("mission", &SimpleState::mission)
            .Add("completedObjectives", &SimpleState::completedObjectives)
            .Add("settlersTaken", &SimpleState::settlersTaken)
            .Add("terraformingApplied", &SimpleState::terraformingApplied)
            .Add("extraTerraformingApplied", &SimpleState::extraTerraformingApplied)
            .Constant("featureTerraformingApplied", false)
            .Add("overrideTerraformingTag", &SimpleState::overrideTerraformingTag)
            .Add("overrideExtraTerraformingTag", &SimpleState::overrideExtraTerraformingTag)
            .Add("turnSeed", &SimpleState::turnSeed)
            .Add("turnConstructionsCount", &SimpleState::turnConstructionsCount)
            .Add("turnBartersTaken", &SimpleState::turnBartersTaken)
            .Add("turnTerraformBartersTaken", &SimpleState::turnTerraformBartersTaken)
            .Add("turnBuildedCoords", &SimpleState::turnBuildedCoords, CellTable())
            .Add("score", &SimpleState::score, ScoreTable())
            .Add("generatedMissionType", &SimpleState::generatedMissionType)
            .Add("rewardedObjectives", &SimpleState::rewardedObjectives);
    return table;
}

}  // namespace

Value SimpleStateJson::ScoreToJson(const std::optional<Score>& score) {
    // A missing ledger is written as a default one, so the result is a ledger object in either
    // case.
    return ScoreTable().Write(score.value_or(Score()));
}

// Reads from a value already parsed and throws on a bad one, whereas FromJson starts from text and
// reports failure through its result.
Score SimpleStateJson::ScoreFromJson(const Value& object) { return ScoreTable().Read(object); }

std::string SimpleStateJson::ToJson(const SimpleState& record) { return StateTable().WriteText(record); }

// A null error pointer is allowed and is the default, for callers that only need to know whether
// the text was read.
std::optional<SimpleState> SimpleStateJson::FromJson(std::string_view text, std::string* error) {
    return StateTable().ReadText(text, error);
}
