#pragma once

#include <string>

struct Mission;

// How far the player got through a mission's guided checklists: integer keys in the preferences, kept
// apart from the saved game. A key counts as recorded when it holds anything but -1. The menu and a
// restart wipe a mission's keys before it is played anew.
class ChecklistProgress {
public:
    // "{uid}-{checklist}-started", "{uid}-{checklist}-finished", "{uid}-{checklist}-{line}-finished".
    static std::string StartedKey(const std::string& missionUID, int checklistIndex);
    static std::string FinishedKey(const std::string& missionUID, int checklistIndex);
    static std::string LineKey(const std::string& missionUID, int checklistIndex, int lineIndex);

    static bool IsRecorded(const std::string& key);
    // Logs "Checklist [key] saved!" and writes 1; the preferences are saved later as usual.
    static void Record(const std::string& key);

    // Deletes the started and finished key of every checklist of the mission and the key of every line.
    static void RemoveChecklistSaves(const Mission* mission);
};
