#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameEnums.h"
#include "model/TextDocument.h"

// A terraforming-lab offer: a price and the shapes one of which is offered each turn. `types` and
// `current` are run-time slots written by the rules object.
struct TerraformBarter {
    std::string uid;
    std::vector<GameEnums::Amount> youGive;
    std::vector<TextDocument> terraforms;
    std::int32_t sortingOrder = 0;

    std::vector<std::vector<GameEnums::Terraforming>> types;  // one parsed shape per document
    std::int32_t current = -1;                                // index into types; -1 until the first draw

    const std::string& UID() const { return uid; }
    // The shape offered this turn, or none before the first draw or without shapes.
    const std::vector<GameEnums::Terraforming>* CurrentShape() const {
        if (current < 0 || static_cast<std::size_t>(current) >= types.size()) return nullptr;
        return &types[static_cast<std::size_t>(current)];
    }
};
