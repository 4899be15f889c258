#pragma once

#include <cstdint>
#include <string>

#include "model/Map.h"
#include "model/conditions/Condition.h"

// Met when at least `amount` buildings of a type stand on the map (only enabled ones when
// mustBeConnected is set).
class BuildingCondition : public Condition {
public:
    Map::Building type = Map::Building::House;
    bool mustBeConnected = false;
    std::int32_t amount = 0;

    bool Check(const Game& game) override;
    std::string Description() override;
    void ClearCacheStrings() override;
    std::shared_ptr<Condition> Clone() const override { return std::make_shared<BuildingCondition>(*this); }

protected:
    // The icon tag with the name in small print, or without an icon the plain name; a count other than
    // 1 puts a blank (and the NumberOf word when given) before the name.
    static std::string BuildingPart(Map::Building building, std::int32_t count,
                                    const std::string* numberOfWord);
    static std::string& NumberOfWord();
};
