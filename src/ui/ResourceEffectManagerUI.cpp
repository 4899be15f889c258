/*
 * Follows the game's next-turn event and looks up per-resource delays.
 */
#include "ui/ResourceEffectManagerUI.h"

#include "ui/MapUI.h"

void ResourceEffectManagerUI::Setup(Game& game, MapUI& mapUI) {
    _game = &game;
    _mapUI = &mapUI;
    // The callback captures this; OnDestroy resets the subscription so it can't outlive the
    // component.
    _nextTurn = game.actionNextTurn.Subscribe([this] { ActionNextTurn(); });
}

float ResourceEffectManagerUI::GetResourceDelay(Game::Resource resource) const {
    for (const ResourceDelay& entry : resourceDelays) {
        if (entry.resource == resource) return entry.delay;
    }
    return 0.0f;
}

void ResourceEffectManagerUI::ActionNextTurn() {}
