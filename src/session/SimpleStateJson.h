#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Score.h"
#include "model/SimpleState.h"
#include "session/RecordJson.h"

// The JSON form of a game-in-progress record: one compact object, members in declaration order,
// enumerations as their integers, a missing text as "" and a missing list as [].
class SimpleStateJson {
public:
    static std::string ToJson(const SimpleState& record);
    // None, with the reason in `error`, for text that is not such a record; the grids' sizes and values
    // are checked by whoever applies it.
    static std::optional<SimpleState> FromJson(std::string_view text, std::string* error = nullptr);

    static RecordJson::Value ScoreToJson(const std::optional<Score>& score);
    // Throws RecordJson::Invalid for a ledger whose reasons or cell values are out of range.
    static Score ScoreFromJson(const RecordJson::Value& object);
};
