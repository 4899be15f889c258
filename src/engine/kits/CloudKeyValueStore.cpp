/*
 * Turns the cloud store's account statuses and change reasons into fixed names; the views point at
 * string literals, so they stay valid for the whole run.
 */
#include "engine/kits/CloudKeyValueStore.h"

namespace engine {

std::string_view CloudKeyValueStore::Name(AccountStatus status) {
    switch (status) {
        case AccountStatus::Available:
            return "Available";
        case AccountStatus::NoAccount:
            return "NoAccount";
        case AccountStatus::Restricted:
            return "Restricted";
        case AccountStatus::CouldNotDetermine:
            return "CouldNotDetermine";
    }
    // Reached only by a number outside the enumerators, such as 4 cast to AccountStatus.
    return "Unknown";
}

std::string_view CloudKeyValueStore::Name(ChangeReason reason) {
    switch (reason) {
        case ChangeReason::ServerChange:
            return "ServerChange";
        case ChangeReason::InitialSyncChange:
            return "InitialSyncChange";
        case ChangeReason::QuotaViolationChange:
            return "QuotaViolationChange";
        case ChangeReason::AccountChange:
            return "AccountChange";
    }
    // The same fallback for a reason outside 0 to 3.
    return "Unknown";
}

}  // namespace engine
