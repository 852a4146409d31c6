#pragma once
// The voice moves of the line commands on the voice cells of Program Lines:
// a voice swapped with its neighbour in the line, or moved to the same cell of
// another line. Which cells hold a voice is HoldsVoice.
#include "core/model/ProgramLineRules.h"

#include <optional>

namespace vexa {

// Swaps the voices of cells `index` and `neighbour` (0 … 7). False, and
// nothing changes, when either cell is out of range or holds no voice.
bool SwapVoices(LineVoices& voices, int index, int neighbour);

// Whether every cell of the line is taken (Voice 8 holds a voice): no voice
// can move into it.
inline bool LineVoicesFull(const LineVoices& voices) { return HoldsVoice(voices.back()); }

// Moves the voice of cell `index` of `from` into `to`: into the same cell,
// the voices from there on moving one cell right, or into the leftmost cell
// that holds no voice when that cell holds none; `from` then closes its gap.
// The cell the voice landed in; nullopt, and nothing changes, when cell
// `index` of `from` holds no voice or `to` is full.
std::optional<int> MoveVoiceToLine(LineVoices& from, LineVoices& to, int index);

}  // namespace vexa
