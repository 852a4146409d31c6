#pragma once
// The test run's clocks as the device keeps them: single precision, a double
// 0.05 added at each tick and the sum rounded to float. Every clock of a test
// starts from 0, so a clock is known by the ticks since it was last set to 0:
// TestClockValue gives its value after that many ticks and
// TestClockTicksPast the first tick count at which it has passed a limit,
// both without counting the ticks one by one. (The clock stops growing at
// 2^20 s, where 0.05 is less than half a step of a float.)
#include <limits>

namespace vexa {

// Never: a limit the clock does not pass.
inline constexpr long kTestClockNever = std::numeric_limits<long>::max();

// One tick of a clock.
float AddTestTick(float clock);
// The clock's value `ticks` ticks after it was 0.
float TestClockValue(long ticks);
// The fewest ticks after which the clock is greater than `limit`
// (0 for a negative limit), or kTestClockNever.
long TestClockTicksPast(double limit);

}  // namespace vexa
