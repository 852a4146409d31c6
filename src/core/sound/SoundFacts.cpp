/*
 * Converts a sound's numeric facts to the text fields of a SoundEntry and back. DescribeSound
 * writes the texts, and LengthMilliseconds and SizeBytes parse them again.
 */
#include "core/sound/SoundFacts.h"

#include "core/sound/WaveTexts.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <string>

namespace vexa {

SoundFacts SoundFactsOf(const WaveFormat& format, long long lengthMs, std::uint64_t bytes) {
    return {format.samplesPerSec, format.bitsPerSample, format.channels, lengthMs, bytes};
}

void DescribeSound(SoundEntry& entry, const SoundFacts& facts) {
    entry.rate = RateText(facts.rate);
    entry.bits = BitsText(facts.bits);
    entry.channels = ChannelsText(facts.channels);
    entry.length = LengthText(facts.lengthMs);
    entry.size = std::to_string(facts.bytes);
}

std::optional<long long> LengthMilliseconds(const std::string& length) {
    const auto seconds = numfmt::parseNumber(length);
    // beyond what a play length can be (about 290 million years): no length
    if (!seconds || !(std::fabs(*seconds) < 9e12))
        return std::nullopt;
    // A seconds text of "1.5" gives 1500 milliseconds.
    return std::llround(*seconds * 1000.0);
}

std::optional<std::uint64_t> SizeBytes(const std::string& size) {
    const auto bytes = numfmt::parseNumber(size);
    // 18446744073709551616 is 2^64. Only whole numbers from 0 up to just below it pass, so "12.5"
    // and "-1" give nullopt.
    if (!bytes || *bytes < 0 || !(*bytes < 18446744073709551616.0) || *bytes != std::floor(*bytes))
        return std::nullopt;
    return static_cast<std::uint64_t>(*bytes);
}

}  // namespace vexa
