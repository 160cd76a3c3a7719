/*
 * Checks that integer draws leave out the upper bound and give the lower one for an empty range,
 * that real draws stay within both ends, and that the log keeps warnings apart from errors when it
 * is queried by level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

TEST(Random, EmptyRangeGivesLowerBoundAndRealRangeIsClosed) {
    engine::Random::Seed(1);
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        int v = engine::Random::Range(0, 2);
        EXPECT_TRUE(v == 0 || v == 1);
        float f = engine::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(Log, CapturesEntriesByLevel) {
    engine::Log::Clear();
    engine::Log::Warning("careful");
    EXPECT_FALSE(engine::Log::HasErrors());
    engine::Log::Error("broken thing");
    EXPECT_TRUE(engine::Log::HasErrors());
    EXPECT_TRUE(engine::Log::Contains("broken", engine::LogLevel::Error));
    EXPECT_FALSE(engine::Log::Contains("careful", engine::LogLevel::Error));
}
