#pragma once

#include <filesystem>

#include "session/RecordKeyPair.h"

// The three key pairs of the saved records (player record, games in progress, mode settings). They are
// settings, not source: taken from $COLONY_RECORD_KEYS when set, else from "settings.json" in the user
// data folder; when neither holds them they are drawn once from the system's cryptographic source and
// kept in that file (owner read/write only). Their values are never logged.
//
// $COLONY_RECORD_KEYS: "playerKey:playerIv;stateKey:stateIv;settingsKey:settingsIv", hexadecimal.
// settings.json member: "recordKeys": {"player": {"key": hex, "iv": hex}, "state": ..., "settings": ...}.
class RecordKeys {
public:
    static const RecordKeyPair& Player();
    static const RecordKeyPair& GamesInProgress();
    static const RecordKeyPair& ModeSettings();

    // Forgets the keys read so far; the next use reads the settings again (tests, a changed folder).
    static void Reload();
    // Tests: use these keys instead of reading any settings, until Reload.
    static void Install(const RecordKeyPair& player, const RecordKeyPair& state,
                        const RecordKeyPair& settings);

    static std::filesystem::path SettingsFile();
};
