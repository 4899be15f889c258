#pragma once

#include <filesystem>

class SessionRecords;

// The plain JSON of every shared record as the running game holds it, written into one folder at exit
// for scripted runs to check: state.json, state_sandbox.json, state_survivor.json (the games in
// progress, when they hold a map), player.json, sandbox.json and survivor.json.
class RecordsDump {
public:
    // False, logged, when a file cannot be written.
    static bool Write(const std::filesystem::path& folder, const SessionRecords& records);
};
