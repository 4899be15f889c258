#pragma once

#include "session/SaveContext.h"

// The save store's view of the mobile services: the real cloud and sign-in flags, the signed-in
// player's alias as the owner of every save key, and synchronisation after cloud writes.
class MobileSaveContext final : public SaveContext {
public:
    bool CloudServicesAvailable() const override;
    bool GameServicesAuthenticated() const override;
    std::string PlayerAlias() const override;
    void TrySynchronize() override;
    engine::CloudKeyValueStore* CloudStore() const override;
};
