#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "model/Game.h"

class MapUI;

// The turn effects: after every turn a sign with the resource and its yield rises over every working
// farm, pump and factory. Its per-resource delays also time the animated counters.
class ResourceEffectManagerUI : public engine::Component {
public:
    struct ResourceDelay {
        Game::Resource resource = Game::Resource::Mineral;
        float delay = 0;
    };

    std::vector<ResourceDelay> resourceDelays{
        {Game::Resource::Food, 0.4f}, {Game::Resource::Water, 0.6f}, {Game::Resource::Mineral, 0.8f}};

    // Follows the rules object's turns; the map view places the signs.
    void Setup(Game& game, MapUI& mapUI);
    // The delay of the first entry for the resource; 0 when there is none.
    float GetResourceDelay(Game::Resource resource) const;
    void ActionNextTurn();

protected:
    void OnDestroy() override { _nextTurn.Reset(); }

private:
    Game* _game = nullptr;
    MapUI* _mapUI = nullptr;
    engine::Subscription _nextTurn;
};
