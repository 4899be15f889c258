#include <gtest/gtest.h>

#include "model/catalogue/CatalogueLoader.h"

// The shipped content passes the same checks the game makes when it loads it.
TEST(ContentCheck, TheShippedCatalogueLoadsWithoutFaults) {
    const auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    ASSERT_TRUE(result.Ok());
    const EntitiesDatabase& db = *result.database;
    EXPECT_NE(db.sandboxModeMission, nullptr);
    EXPECT_NE(db.survivorModeMission, nullptr);
    EXPECT_FALSE(db.availableMissionSets.empty());
    EXPECT_FALSE(db.availableBuildings.empty());
}
