#pragma once

#include <string>
#include <vector>

#include "engine/kits/CloudKeyValueStore.h"

// The merge of changed cloud values: for each changed key, the cloud's and this device's cached value
// are compared as saved records and the winner is set as the key's value. A side without a value, or
// one that does not decrypt, loses; of two records the greater timestamp wins; a value emptied on the
// cloud side is a deletion made elsewhere and stands, on the device file too.
class CloudMerge {
public:
    // Merges one change report. Answers the keys whose value on this device may now differ from what
    // was loaded from it: every changed key but those where this device's own value won (the store
    // may already have taken the server's value into its cache before reporting the change).
    // knownOwners: the owners a key may start with.
    static std::vector<std::string> Run(engine::CloudKeyValueStore& store,
                                        const engine::CloudKeyValueStore::DataChange& change,
                                        const std::vector<std::string>& knownOwners);

private:
    // The winner of one key, set in the store; false when this device's own value won.
    static bool MergeKey(engine::CloudKeyValueStore& store, const std::string& key,
                         const std::vector<std::string>& knownOwners);
    // Removes this device's save file of a key deleted elsewhere (keeping a copy when it was changed here).
    static void DropDeviceCopy(const std::string& key, bool keepAside);
};
