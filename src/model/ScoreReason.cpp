/*
 * Gives each listed reason its name through a switch and prints a value outside the enumeration as
 * its number, so a 7 cast to the type reads as "7".
 */
#include "model/ScoreReason.h"

std::string ScoreReasonName(ScoreReason reason) {
    switch (reason) {
        case ScoreReason::General:
            return "General";
        case ScoreReason::BuildingConstruction:
            return "BuildingConstruction";
        case ScoreReason::BuildingLevel:
            return "BuildingLevel";
        case ScoreReason::TerraformingPositive:
            return "TerraformingPositive";
        case ScoreReason::ObjectiveReward:
            return "ObjectiveReward";
    }
    return std::to_string(static_cast<int>(reason));
}
