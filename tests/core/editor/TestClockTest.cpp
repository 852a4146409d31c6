// The test clocks known by their tick counts agree with counting them one
// tick at a time, up to and past the point where the clock stands still.
#include "core/editor/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vexa {
namespace {

TEST(TestClockTest, ValuesAndTicksPastAgreeWithCountingEveryTick) {
    // 2^20 s is where 0.05 is lost in a float; run a little past it.
    constexpr long kTicks = 21'000'000 + 2'000;
    float clock = 0;
    long mismatches = 0;
    long ticks = 0;
    for (; ticks <= kTicks; ++ticks) {
        if (TestClockValue(ticks) != clock && ++mismatches < 5)
            ADD_FAILURE() << "value after " << ticks << " ticks: " << TestClockValue(ticks) << ", counted " << clock;
        clock = AddTestTick(clock);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(AddTestTick(TestClockValue(kTicks)), TestClockValue(kTicks)) << "the clock stands still at the end";
}

TEST(TestClockTest, TicksPastALimit) {
    struct Case {
        double limit;
        long ticks;
    };
    const Case cases[] = {
        {-1.0, 0},          // already past
        {0.0, 1},           // 0.05 > 0
        {0.5, 10},          // 10 steps make 0.50000006
        {3.0, 61},          // 60 steps stay at 2.9999993
        {10.0, 200},
        {300.0, 6000},      // the longest LED or BUZZER time
        {std::nan(""), kTestClockNever},
        {2e6, kTestClockNever},  // beyond where the clock stands still
    };
    for (const Case& c : cases) {
        const long past = TestClockTicksPast(c.limit);
        EXPECT_EQ(past, c.ticks) << "limit " << c.limit;
        if (past == kTestClockNever || past == 0)
            continue;
        EXPECT_GT(static_cast<double>(TestClockValue(past)), c.limit);
        EXPECT_LE(static_cast<double>(TestClockValue(past - 1)), c.limit);
    }
}

TEST(TestClockTest, TicksPastEveryValueTheClockTakes) {
    // Each value the clock takes, and the points just around it.
    for (long ticks = 1; ticks < 300'000; ticks += 97) {
        const double value = TestClockValue(ticks);
        ASSERT_EQ(TestClockTicksPast(std::nextafter(value, 0.0)), ticks) << ticks;
        ASSERT_EQ(TestClockTicksPast(value), ticks + 1) << ticks;
    }
}

}  // namespace
}  // namespace vexa
