#pragma once
// The time of day a sheet's start or end names: its hour and minute texts as
// the header lists hold them ("08" and "30"). The week plan, the time window
// of the test run, the check before a card is made and the print read them
// through this one rule.
#include <optional>
#include <string_view>

namespace vexa {

inline constexpr int kMinutesPerDay = 24 * 60;

// An hour text: one or two digits, 0 … 23 ("08", "8"). nullopt for anything
// else: an empty text, "8.0", " 8", "+8", "24", "008".
std::optional<int> ClockHour(std::string_view hour);
// A minute text: one or two digits, 0 … 59.
std::optional<int> ClockMinute(std::string_view minute);

// Minutes after midnight of `hour`:`minute`; nullopt unless both are clock
// parts (ClockHour, ClockMinute).
std::optional<int> ClockMinutes(std::string_view hour, std::string_view minute);

// Whether the hour or the minute is not given at all (an empty text).
inline bool ClockMissing(std::string_view hour, std::string_view minute) { return hour.empty() || minute.empty(); }

}  // namespace vexa
