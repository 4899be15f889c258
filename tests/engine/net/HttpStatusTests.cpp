/*
 * Checks that known status codes give their names and an unknown one, 599, its digits as text.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpStatus.h"

TEST(HttpStatusTest, KnownCodesByNameOthersByNumber) {
    EXPECT_EQ(engine::HttpStatus::Name(200), "OK");
    EXPECT_EQ(engine::HttpStatus::Name(401), "Unauthorized");
    EXPECT_EQ(engine::HttpStatus::Name(500), "InternalServerError");
    EXPECT_EQ(engine::HttpStatus::Name(599), "599");
}
