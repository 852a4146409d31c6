#include "core/editor/SheetPlayTime.h"

#include "core/editor/TestClock.h"
#include "core/editor/TestRun.h"
#include "core/editor/TestTable.h"

#include <algorithm>

namespace vexa {
namespace {

// The ticks of one pass over the line's voices. The first voice of the line
// is heard stopping at the tick it started (a sound of 0 ms ends there); any
// other voice is first asked one tick after it started.
struct Passes {
    long first = 0;  // the first pass
    long again = 0;  // each further pass
};

std::optional<Passes> passesOf(const TestLine& line, const VoiceTicks& voices) {
    Passes passes;
    for (int slot = 0; slot < line.playedVoices(); ++slot) {
        const auto ticks = voices.of(line.voices[static_cast<std::size_t>(slot)].fileName);
        if (!ticks)
            return std::nullopt;
        passes.first += slot == 0 ? *ticks : std::max(1L, *ticks);
        passes.again += std::max(1L, *ticks);
    }
    return passes;
}

// The tick at which the line begun at `start` is over.
std::optional<long> lineEnd(const TestLine& line, long start, const VoiceTicks& voices) {
    long voicesDone = start;
    if (line.hasVoices) {
        const auto passes = passesOf(line, voices);
        if (!passes)
            return std::nullopt;
        const long count = std::max<long>(1, line.repeat);
        voicesDone += passes->first + (count - 1) * passes->again;
    }
    const long led = TestClockTicksPast(line.ledTime);
    const long buzzer = TestClockTicksPast(line.buzzerTime);
    if (led == kTestClockNever || buzzer == kTestClockNever)
        return std::nullopt;
    return std::max({voicesDone + 1, start + led, start + buzzer});
}

}  // namespace

VoiceTicks::VoiceTicks(const std::vector<SoundEntry>& table, TimelineSounds& sounds) {
    ticks_.reserve(table.size());
    for (const SoundEntry& entry : table) {
        auto [at, added] = ticks_.try_emplace(entry.fileName);
        if (!added || entry.sourcePath.empty())
            continue;
        const std::filesystem::path path(entry.sourcePath);
        if (!sounds.exists(path))
            continue;
        const long long length = sounds.length(path);
        if (length >= 0)
            at->second = static_cast<long>((length + kTestTickMilliseconds - 1) / kTestTickMilliseconds);
    }
}

std::optional<long> VoiceTicks::of(std::string_view fileName) const {
    if (fileName.empty())
        return std::nullopt;
    const auto found = ticks_.find(fileName);
    return found == ticks_.end() ? std::nullopt : found->second;
}

std::optional<long> SheetPlayTicks(std::span<const ProgramLine> lines, const VoiceTicks& voices) {
    // The first line begins at tick 1, active or not; then each active line
    // at the tick after the one before it is over. An inactive first line
    // holds nothing that could fail or never end, so a sheet without an
    // active line, which is not tested at all, comes out as 0 at the end.
    long end = 0;
    bool first = true;
    bool anyActive = false;
    for (const ProgramLine& source : lines) {
        const TestLine line = TestLineOf(source, true);
        anyActive = anyActive || line.active;
        if (!first && !line.active)
            continue;
        first = false;
        const auto over = lineEnd(line, end + 1, voices);
        if (!over)
            return std::nullopt;
        end = *over;
    }
    return anyActive ? end : 0;
}

}  // namespace vexa
