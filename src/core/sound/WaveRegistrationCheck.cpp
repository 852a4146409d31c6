/*
 * Builds a WaveRegistrationCheck from one InspectWave call; its refusal is the first of the format
 * read, the name and format rules, then the header scan.
 */
#include "core/sound/WaveRegistrationCheck.h"

#include "core/sound/WaveInspection.h"

namespace vexa {

WaveRegistrationCheck CheckWaveForRegistration(const std::filesystem::path& file, bool stereoAllowed) {
    WaveRegistrationCheck check;
    check.path = file.string();
    check.name = file.filename().string();
    WaveFacts facts = InspectWave(file);  // the one opening of the file
    if (facts.opened) {
        check.bytes = facts.size;
    } else {
        // When file_size fails too, bytes stays empty and entry() shows no size.
        std::error_code ec;  // a file that is there but cannot be read still shows its size
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec)
            check.bytes = size;
    }
    check.format = std::move(facts.format);
    // The scan runs even for a file whose format was refused, so headerPasses is filled for every
    // check.
    check.headerPasses = HeaderScanPasses(facts.header, stereoAllowed);
    if (!check.format.format) {
        check.refusal = check.format.refusal;
        return check;
    }
    const WaveFormat& format = *check.format.format;
    check.facts = SoundFactsOf(format, facts.lengthMs, facts.size);
    check.refusal = CheckWaveFormat(format, check.path, stereoAllowed);
    // The header scan refuses only a file that the format rules passed.
    if (!check.refusal && !check.headerPasses)
        check.refusal = NamingTheFile(Refusal::warning(msg::kWaveUnusable), check.name);
    return check;
}

SoundEntry WaveRegistrationCheck::entry() const {
    SoundEntry shown;
    shown.fileName = name;
    shown.sourcePath = path;
    if (facts)
        DescribeSound(shown, *facts);
    else if (bytes)
        shown.size = std::to_string(*bytes);
    return shown;
}

}  // namespace vexa
