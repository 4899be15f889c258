/*
 * Declares a goal on the amount of one resource and gives its comparison kinds their text names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/GameEnums.h"
#include "model/conditions/Condition.h"

// Met when a resource's stock is at least `value` (GreaterOrEqual) or below it (Lesser).
class ResourceCondition : public Condition {
public:
    enum class ConditionType : std::int32_t { GreaterOrEqual = 0, Lesser = 1 };

    GameEnums::Resource type = GameEnums::Resource::Mineral;
    ConditionType conditionType = ConditionType::GreaterOrEqual;
    // With the defaults the condition holds for an amount of 0 or more.
    std::int32_t value = 0;

    bool Check(const Game& game) override;
    std::string Description() override;
    void ClearCacheStrings() override;
    std::shared_ptr<Condition> Clone() const override { return std::make_shared<ResourceCondition>(*this); }

private:
    // One static instance serves all resource conditions, so clearing through one object clears
    // the words for the others too.
    struct Words {
        std::string inStorage;
        std::string names[GameEnums::RESOURCE_COUNT];
    };
    static Words& OwnWords();
};

template <>
struct engine::EnumTraits<ResourceCondition::ConditionType> {
    static constexpr std::array<std::string_view, 2> names = {"GreaterOrEqual", "Lesser"};
    // Has to stay the last enumerator; a new kind also needs its name in the array above.
    static constexpr ResourceCondition::ConditionType last = ResourceCondition::ConditionType::Lesser;
};
