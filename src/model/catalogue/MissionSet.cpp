/*
 * Decides whether a set is open by walking the missions of its required sets and stopping at the
 * first incomplete one; without requirements the answer is true.
 */
#include "model/catalogue/MissionSet.h"

#include "model/catalogue/Mission.h"

bool MissionSet::AllRequiredMissionFinished(
    const std::function<bool(const std::string& uid)>& isMissionComplete) const {
    for (const MissionSet* required : requiredToBeComplete) {
        if (required == nullptr) continue;
        for (const Mission* mission : required->missions) {
            // An empty callback counts each mission as incomplete.
            if (mission != nullptr && !(isMissionComplete && isMissionComplete(mission->uid))) return false;
        }
    }
    return true;
}
