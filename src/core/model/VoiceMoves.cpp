/*
 * Moves voices within the voice cells of Program Lines and between lines. Each move leaves the
 * cells unchanged when it refuses. A voice taken out of a line leaves a gap, which that line then
 * closes.
 */
#include "core/model/VoiceMoves.h"

#include <utility>

namespace vexa {
namespace {

bool inLine(int index) { return index >= 0 && index < kVoicesPerLine; }

}  // namespace

bool SwapVoices(LineVoices& voices, int index, int neighbour) {
    if (!inLine(index) || !inLine(neighbour))
        return false;
    std::string& here = voices[static_cast<std::size_t>(index)];
    std::string& there = voices[static_cast<std::size_t>(neighbour)];
    if (!HoldsVoice(here) || !HoldsVoice(there))
        return false;
    std::swap(here, there);
    return true;
}

std::optional<int> MoveVoiceToLine(LineVoices& from, LineVoices& to, int index) {
    // A full target is refused here, so Voice 8 of `to` is empty in both branches below.
    if (!inLine(index) || !HoldsVoice(from[static_cast<std::size_t>(index)]) || LineVoicesFull(to))
        return std::nullopt;
    const auto at = static_cast<std::size_t>(index);
    std::size_t landed = at;
    // An empty target cell sends the voice to the leftmost empty cell instead; the search ends at
    // Voice 8 at the latest because that cell holds none.
    if (!HoldsVoice(to[at])) {
        landed = 0;
        while (HoldsVoice(to[landed]))
            ++landed;
    } else {
        // Shifts the cells right from the end down to `at`; with `at` 2, cell 7 takes cell 6 and
        // so on down to cell 3 taking cell 2. The value dropped from cell 7 is empty.
        for (std::size_t k = to.size() - 1; k > at; --k)
            to[k] = std::move(to[k - 1]);
    }
    to[landed] = std::move(from[at]);
    // The moved-from string is cleared explicitly so the cell counts as empty before the gaps are
    // closed.
    from[at].clear();
    CloseVoiceGaps(from);
    return static_cast<int>(landed);
}

}  // namespace vexa
