#pragma once

#include <memory>
#include <string>

#include "engine/core/Subscription.h"

namespace engine {
class CloudKeyValueStore;
}

// What the save store needs to know of the platform services: whether the cloud store is usable, who is
// signed in, and how to ask for a synchronisation. The mobile services install their own; until then
// the default answers no cloud and no player, so every save goes to the device only.
class SaveContext {
public:
    virtual ~SaveContext() = default;

    virtual bool CloudServicesAvailable() const { return false; }
    virtual bool GameServicesAuthenticated() const { return false; }
    // The signed-in player's alias; empty when there is none.
    virtual std::string PlayerAlias() const { return {}; }
    // Asks the cloud store to synchronise, without waiting for the answer.
    virtual void TrySynchronize() {}
    // The cloud store used while CloudServicesAvailable; may be null otherwise.
    virtual engine::CloudKeyValueStore* CloudStore() const { return nullptr; }

    // Main thread. The installed context, or the default one.
    static SaveContext& Current();
    // The context answers until the handle ends; then the one before it, or the default.
    [[nodiscard]] static engine::Subscription Install(std::shared_ptr<SaveContext> context);
};
