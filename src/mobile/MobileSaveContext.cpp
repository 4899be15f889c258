/*
 * Passes the save store's questions on to the static MobileServices calls and caches nothing, so
 * each answer reflects the kits at that moment.
 */
#include "mobile/MobileSaveContext.h"

#include "mobile/MobileServices.h"

bool MobileSaveContext::CloudServicesAvailable() const { return MobileServices::CloudServicesAvailable(); }

bool MobileSaveContext::GameServicesAuthenticated() const {
    return MobileServices::GameServicesAuthenticated();
}

std::string MobileSaveContext::PlayerAlias() const { return MobileServices::PlayerAlias(); }

void MobileSaveContext::TrySynchronize() { MobileServices::TrySynchronize(); }

engine::CloudKeyValueStore* MobileSaveContext::CloudStore() const {
    // A borrowed pointer: the kits keep ownership.
    return MobileServices::CloudServicesAvailable() ? MobileServices::Kits().cloud.get() : nullptr;
}
