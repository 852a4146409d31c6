// The one reading of a sheet's start and end texts as a time of day.
#include "core/model/SheetClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace vexa {
namespace {

// Checks ClockMinutes and ClockMissing together on one table of hour and minute texts. Only one or
// two ASCII digits within 0 to 23 and 0 to 59 give minutes since midnight, for example "8" and "5"
// give 8*60+5 = 485. Signs, blanks, decimals, three digits, exponents and full-width digits give
// nothing. ClockMissing is true only when a text is empty, so bad text is not missing.
TEST(SheetClock, OnlyOneOrTwoDigitsInRangeAreATimeOfDay) {
    const struct {
        const char* hour;
        const char* minute;
        std::optional<int> minutes;
        bool missing;
    } cases[] = {
        {"08", "30", 8 * 60 + 30, false}, {"8", "5", 8 * 60 + 5, false},  {"00", "00", 0, false},
        {"23", "59", 1439, false},        {"24", "00", std::nullopt, false}, {"08", "60", std::nullopt, false},
        {"8.0", "00", std::nullopt, false}, {"08", "0.0", std::nullopt, false}, {" 8", "00", std::nullopt, false},
        {"+8", "00", std::nullopt, false}, {"-0", "00", std::nullopt, false}, {"008", "00", std::nullopt, false},
        {"1e1", "00", std::nullopt, false}, {"８", "00", std::nullopt, false}, {"x", "00", std::nullopt, false},
        {"", "00", std::nullopt, true},   {"08", "", std::nullopt, true},    {"", "", std::nullopt, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClockMinutes(c.hour, c.minute), c.minutes) << '"' << c.hour << "\":\"" << c.minute << '"';
        EXPECT_EQ(ClockMissing(c.hour, c.minute), c.missing) << '"' << c.hour << "\":\"" << c.minute << '"';
    }
}

}  // namespace
}  // namespace vexa
