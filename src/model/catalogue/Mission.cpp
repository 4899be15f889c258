/*
 * Defined outside the header because reading the uid needs the full Condition type, which the
 * header only forward-declares.
 */
#include "model/catalogue/Mission.h"

#include "model/conditions/Condition.h"

std::string Mission::OptionalObjective::UID() const { return objective ? objective->UID() : std::string(); }
