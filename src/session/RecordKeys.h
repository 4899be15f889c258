#pragma once

#include <filesystem>

#include "session/RecordKeyRing.h"

// The key pairs of the saved records (player record, games in progress, mode settings). They are one
// setting of the whole product, the same on every device and install, so that a record saved on one
// device reads on another: taken from $COLONY_RECORD_KEYS when it is set, else from the key file that
// ships with the game beside its content folder ("record-keys.txt", made by the build when absent and
// never committed). Both hold "playerKey:playerIv;stateKey:stateIv;settingsKey:settingsIv" in
// hexadecimal. Nothing here writes or draws keys: keys that cannot be read are an error, and nothing is
// saved until they can.
//
// Older builds drew a pair per install into the "recordKeys" member of settings.json in the user data
// folder; those pairs are still read (never written) so that records saved with them stay readable:
// the save store re-encrypts such a record with the product's pair when it reads it.
// Their values are never logged.
class RecordKeys {
public:
    static constexpr const char* ENVIRONMENT = "COLONY_RECORD_KEYS";
    static constexpr const char* KEY_FILE = "record-keys.txt";

    static const RecordKeyRing& Player();
    static const RecordKeyRing& GamesInProgress();
    static const RecordKeyRing& ModeSettings();
    // True when the product's pairs could be read (so saving is possible).
    static bool Available();

    // Forgets the keys read so far; the next use reads the settings again (tests, a changed folder).
    static void Reload();
    // Tests: use these keys instead of reading any settings, until Reload.
    static void Install(const RecordKeyRing& player, const RecordKeyRing& state,
                        const RecordKeyRing& settings);

    // The shipped key file: beside the content folder.
    static std::filesystem::path KeyFile();
};
