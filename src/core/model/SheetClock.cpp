/*
 * Reads the hour and minute texts of a sheet's time as numbers, and turns the pair into minutes
 * after midnight.
 */
#include "core/model/SheetClock.h"

namespace vexa {
namespace {

// One or two decimal digits below `limit`.
std::optional<int> clockPart(std::string_view text, int limit) {
    // The length check rejects "" and "008", and the digit loop below rejects " 8", "+8" and
    // "8.0".
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The limit is exclusive, so "24" fails as an hour and "60" fails as a minute.
    if (value >= limit)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ClockHour(std::string_view hour) { return clockPart(hour, 24); }

std::optional<int> ClockMinute(std::string_view minute) { return clockPart(minute, 60); }

std::optional<int> ClockMinutes(std::string_view hour, std::string_view minute) {
    const auto h = ClockHour(hour);
    const auto m = ClockMinute(minute);
    if (!h || !m)
        return std::nullopt;
    // For example, "08" and "30" give 8 × 60 + 30 = 510.
    return *h * 60 + *m;
}

}  // namespace vexa
