/*
 * Makes the texts shown for a playing sound: file name, length in seconds, size, and audio format.
 */
#include "core/sound/PlayInfo.h"

#include "core/sound/SoundFacts.h"
#include "core/text/NumberFormat.h"

namespace vexa {

// Below 1 MiB the size is given in KiB. For example, 1536 bytes gives "1.5KB " and 3145728 bytes
// gives "3.0MB ". The trailing space is part of the text.
std::string PlaySizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = 1048576;
    const bool mega = bytes >= kMiB;
    const double units = numfmt::roundHalfEven(static_cast<double>(bytes) / (mega ? kMiB : 1024.0));
    return numfmt::format(units, "0.0") + (mega ? "MB " : "KB ");
}

std::string PlayAudioText(const SoundEntry& entry) {
    return "PCM " + entry.rate + ", " + entry.bits + ", " + entry.channels;
}

PlayInfo PlayInfoFor(const SoundEntry& entry) {
    // A size text that is not a number shows as "0.0KB ".
    return {entry.fileName, entry.length + " 秒", PlaySizeText(SizeBytes(entry.size).value_or(0)), PlayAudioText(entry)};
}

}  // namespace vexa
