/*
 * Builds the one-line label of a test voice from what InspectWave found: the file name, then rate,
 * bit depth, channels, play length and byte size, or an empty text with the refusal when no format
 * was read.
 */
#include "core/editor/TestVoiceLabel.h"

#include "core/config/Messages.h"
#include "core/sound/WaveInspection.h"
#include "core/sound/WaveTexts.h"


namespace vexa {

TestVoiceLabel DescribeTestVoice(const std::filesystem::path& path) { return DescribeTestVoice(path, InspectWave(path)); }

TestVoiceLabel DescribeTestVoice(const std::filesystem::path& path, const WaveFacts& facts) {
    if (!facts.format.format)
        return {{}, facts.format.refusal};
    const WaveFormat& f = *facts.format.format;
    std::string text = path.filename().string();
    text += "  PCM " + RateText(f.samplesPerSec) + " ";
    text += std::to_string(f.bitsPerSample) + "Bit ";
    // Any channel count other than 1 is written as Stereo.
    text += f.channels == 1 ? "Mono " : "Stereo ";
    text += LengthText(facts.lengthMs) + GetMsg(msg::kSecondsUnit) + " ";
    text += std::to_string(facts.size) + GetMsg(msg::kBytesUnit) + " ";
    return {text, std::nullopt};
}

}  // namespace vexa
