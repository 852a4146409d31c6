#include "core/editor/TestClock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexa {
namespace {

constexpr double kTick = 0.05;

// A run of ticks over which the clock grows by the same step: a float
// between two powers of two is a multiple of one unit, and so is each sum
// rounded to it, as long as the sum stays below the next power of two.
struct Segment {
    long first;  // ticks at the segment's start
    long count;  // ticks in it (kTestClockNever: to the end of time)
    double start;
    double step;

    double at(long ticks) const { return start + static_cast<double>(ticks - first) * step; }
    double last() const { return count == kTestClockNever ? start : at(first + count - 1); }
};

// Ticks from `clock` that certainly keep the sum below the next power of
// two (one fewer than the bound, so rounding at the edge is stepped singly).
long runInBinade(float clock, double step) {
    if (clock <= 0 || step <= 0)
        return 0;
    const double top = std::ldexp(1.0, std::ilogb(clock) + 1);
    const double room = (top - kTick - static_cast<double>(clock)) / step;
    return room > 1 ? static_cast<long>(room) - 1 : 0;
}

std::vector<Segment> buildSegments() {
    std::vector<Segment> segments;
    long ticks = 0;
    float clock = 0;
    for (;;) {
        const float next = AddTestTick(clock);
        const double step = static_cast<double>(next) - static_cast<double>(clock);
        if (step <= 0) {  // the clock stands still from here on
            segments.push_back({ticks, kTestClockNever, clock, 0});
            return segments;
        }
        const long run = std::max(1L, runInBinade(clock, step));
        segments.push_back({ticks, run, clock, step});
        clock = static_cast<float>(segments.back().at(ticks + run));
        ticks += run;
    }
}

const std::vector<Segment>& segments() {
    static const std::vector<Segment> table = buildSegments();
    return table;
}

const Segment& segmentOf(long ticks) {
    const auto& table = segments();
    const auto after = std::upper_bound(table.begin(), table.end(), ticks,
                                        [](long t, const Segment& s) { return t < s.first; });
    return *std::prev(after);
}

}  // namespace

float AddTestTick(float clock) { return static_cast<float>(static_cast<double>(clock) + kTick); }

float TestClockValue(long ticks) {
    if (ticks <= 0)
        return 0;
    return static_cast<float>(segmentOf(ticks).at(ticks));
}

long TestClockTicksPast(double limit) {
    if (std::isnan(limit))
        return kTestClockNever;
    if (limit < 0)
        return 0;
    const auto& table = segments();
    // The first segment whose last value passes the limit; values only grow.
    const auto found =
        std::partition_point(table.begin(), table.end(), [limit](const Segment& s) { return !(s.last() > limit); });
    if (found == table.end())
        return kTestClockNever;
    const Segment& s = *found;
    if (s.step == 0 || s.start > limit)
        return s.first;
    const long end = s.first + s.count - 1;
    long ticks = std::min(end, s.first + static_cast<long>(std::floor((limit - s.start) / s.step)));
    while (ticks < end && !(s.at(ticks) > limit))
        ++ticks;
    while (ticks > s.first && s.at(ticks - 1) > limit)
        --ticks;
    return ticks;
}

}  // namespace vexa
