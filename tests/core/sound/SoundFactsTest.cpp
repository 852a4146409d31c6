#include "core/sound/SoundFacts.h"

#include <gtest/gtest.h>

#include <optional>

namespace vexa {
namespace {

TEST(SoundFacts, DescribedAsTheSoundListShowsThem) {
    SoundEntry entry{"A.WAV", "", "", "", "", "", "/s/A.WAV", "朝"};
    DescribeSound(entry, {16000, 8, 2, 1500, 24044});
    EXPECT_EQ(entry, (SoundEntry{"A.WAV", "16.KHz", "8bit", "Stereo", "1.500", "24044", "/s/A.WAV", "朝"}));
}

// The texts of a Sound Table read back: any text that is wholly a number,
// never its leading part, whatever the locale.
TEST(SoundFacts, LengthAndSizeTextsReadBack) {
    const struct {
        const char* text;
        std::optional<long long> milliseconds;
        std::optional<std::uint64_t> bytes;
    } cases[] = {
        {"1.000", 1000, 1u},            {"44144", 44144000, 44144}, {"2.25", 2250, std::nullopt},
        {"-0.001", -1, std::nullopt},   {"", std::nullopt, std::nullopt}, {"1,5", std::nullopt, std::nullopt},
        {"1.5s", std::nullopt, std::nullopt}, {"1e400", std::nullopt, std::nullopt},
        {"4294967295", 4294967295000, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LengthMilliseconds(c.text), c.milliseconds);
        EXPECT_EQ(SizeBytes(c.text), c.bytes);
    }
}

}  // namespace
}  // namespace vexa
