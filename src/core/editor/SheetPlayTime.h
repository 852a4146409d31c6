#pragma once
// How long the test of a whole sheet runs when each voice lasts its measured
// play length, worked out line by line instead of played: the week plan asks
// it for every sheet after each edit. It gives the tick RunTimeline ends at
// (the test of the same sheet from its first line), without the timeline.
#include "core/editor/TestTimeline.h"
#include "core/model/ProgramLine.h"
#include "core/model/SoundEntry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexa {

// The ticks each voice of a Sound Table plays, by File name: nullopt for a
// voice the test cannot play (no Sound Entry, no file, no measurable length).
class VoiceTicks {
public:
    VoiceTicks(const std::vector<SoundEntry>& table, TimelineSounds& sounds);

    std::optional<long> of(std::string_view fileName) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::optional<long>, NameHash, std::equal_to<>> ticks_;
};

// The tick the test of `lines` from the first one ends at (0 when no line is
// active); nullopt when it ends on a voice it cannot play or never ends.
std::optional<long> SheetPlayTicks(std::span<const ProgramLine> lines, const VoiceTicks& voices);

}  // namespace vexa
