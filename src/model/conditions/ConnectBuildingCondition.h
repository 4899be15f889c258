#pragma once

#include "model/conditions/BuildingCondition.h"

struct Building;

// Met when at least `amount` buildings of a type are linked to the main base at their connection kind
// (only enabled ones unless allowDisabled is set).
class ConnectBuildingCondition : public BuildingCondition {
public:
    const Building* connectionRef = nullptr;  // named in the sentence only
    bool allowDisabled = false;

    bool Check(const Game& game) override;
    std::string Description() override;
    void ClearCacheStrings() override;
    std::shared_ptr<Condition> Clone() const override {
        return std::make_shared<ConnectBuildingCondition>(*this);
    }

private:
    static std::string& ToBaseWord();
};
