#pragma once
// What the Sound Table tells of a WAVE file, as numbers: format, play length
// and size. The sound list and the Control File reader keep these numbers and
// make the texts from them in one place (DescribeSound).
#include "core/model/SoundEntry.h"
#include "core/sound/WaveInspection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vexa {

struct SoundFacts {
    std::uint32_t rate = 0;  // samples per second
    std::uint16_t bits = 0;  // per sample
    std::uint16_t channels = 0;
    long long lengthMs = -1;  // -1: not measurable
    std::uint64_t bytes = 0;

    bool operator==(const SoundFacts&) const = default;
};

SoundFacts SoundFactsOf(const WaveFormat& format, long long lengthMs, std::uint64_t bytes);

// The entry's Rate, Bits, Channels, Length and Size texts as the sound list
// shows them: "22.05KHz", "16bit", "Mono", "1.000", "44144".
void DescribeSound(SoundEntry& entry, const SoundFacts& facts);

// An entry's Length and Size texts read back as numbers, for a Sound Table
// that holds only its texts (a Project's): milliseconds and bytes; nullopt
// for a text that is no number of that kind ("" included).
std::optional<long long> LengthMilliseconds(const std::string& length);
std::optional<std::uint64_t> SizeBytes(const std::string& size);

}  // namespace vexa
