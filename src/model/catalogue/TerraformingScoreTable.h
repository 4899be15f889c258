#pragma once

#include <cstdint>
#include <vector>

#include "model/Map.h"

// The score of turning one surface into another, by source row and target column.
struct TerraformingScoreTable {
    struct ScoreRow {
        std::vector<std::int32_t> scores;  // by target surface
    };
    std::vector<ScoreRow> scoreRows;  // by source surface

    // 0 outside the table.
    std::int32_t GetScore(Map::Surface from, Map::Surface to) const {
        const auto row = static_cast<std::size_t>(from);
        const auto col = static_cast<std::size_t>(to);
        if (static_cast<int>(from) < 0 || static_cast<int>(to) < 0 || row >= scoreRows.size()) return 0;
        const auto& scores = scoreRows[row].scores;
        return col < scores.size() ? scores[col] : 0;
    }
};
