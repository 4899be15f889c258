/*
 * Composes the preference keys of a mission's checklists and reads, writes and deletes the marks
 * stored under them. Removal uses the same key functions, so after a change of format it would
 * miss keys stored under the old one.
 */
#include "session/ChecklistProgress.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "model/catalogue/Mission.h"

std::string ChecklistProgress::StartedKey(const std::string& missionUID, int checklistIndex) {
    return missionUID + "-" + std::to_string(checklistIndex) + "-started";
}

std::string ChecklistProgress::FinishedKey(const std::string& missionUID, int checklistIndex) {
    return missionUID + "-" + std::to_string(checklistIndex) + "-finished";
}

std::string ChecklistProgress::LineKey(const std::string& missionUID, int checklistIndex, int lineIndex) {
    return missionUID + "-" + std::to_string(checklistIndex) + "-" + std::to_string(lineIndex) + "-finished";
}

bool ChecklistProgress::IsRecorded(const std::string& key) {
    // An absent key reads as the default -1, so even a stored 0 counts as recorded.
    return engine::Preferences::GetInt(key, -1) != -1;
}

void ChecklistProgress::Record(const std::string& key) {
    engine::Log::Info("Checklist [" + key + "] saved!");
    engine::Preferences::SetInt(key, 1);
}

void ChecklistProgress::RemoveChecklistSaves(const Mission* mission) {
    if (mission == nullptr) return;
    for (std::size_t i = 0; i < mission->checklists.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::Preferences::DeleteKey(StartedKey(mission->uid, index));
        engine::Preferences::DeleteKey(FinishedKey(mission->uid, index));
        for (std::size_t j = 0; j < mission->checklists[i].objectives.size(); ++j)
            engine::Preferences::DeleteKey(LineKey(mission->uid, index, static_cast<int>(j)));
    }
}
