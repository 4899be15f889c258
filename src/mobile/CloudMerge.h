#pragma once

#include <string>
#include <vector>

#include "engine/kits/CloudKeyValueStore.h"

// The merge of changed cloud values: for each changed key, the cloud's and this device's cached value
// are compared as saved records and the winner is set as the key's value. A side without a value, or
// one that does not decrypt, loses; of two records the greater timestamp wins; a value emptied on the
// cloud side is a deletion made elsewhere and stands.
class CloudMerge {
public:
    // Merges one change report. Answers the keys whose value on this device was replaced by the
    // cloud's (their holders must load them again). knownOwners: the owners a key may start with.
    static std::vector<std::string> Run(engine::CloudKeyValueStore& store,
                                        const engine::CloudKeyValueStore::DataChange& change,
                                        const std::vector<std::string>& knownOwners);

private:
    // The winner of one key, set in the store; true when it replaced this device's value.
    static bool MergeKey(engine::CloudKeyValueStore& store, const std::string& key,
                         const std::vector<std::string>& knownOwners);
};
