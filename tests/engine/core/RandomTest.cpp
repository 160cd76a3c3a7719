// The random source: integer draws over [a, b) ([a, a) gives a), real draws over [a, b], seeding and scripts.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, RangesSeedsAndScripts) {
    Random::ClearScript();
    Random::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(4, 4), 4);   // empty range gives a
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    Random::Seed(99);
    int a = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);  // same seed, same draws

    Random::Script({1, 10, 0.5, 1.0});
    EXPECT_EQ(Random::Range(0, 2), 1);
    EXPECT_EQ(Random::Range(0, 2), 1);         // clamped into [0, 2)
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(Random::Value(), 1.0f);    // the closed end is reachable
    Random::ClearScript();
}
