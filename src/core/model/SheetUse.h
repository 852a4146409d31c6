#pragma once
// Which sheets of a Project hold anything: a file whose sheets 2 … 8 hold a
// line or header data is a multi-sheet file, whatever mode the program runs
// in, and single-sheet mode (which shows and writes sheet 1 only) would drop
// those sheets.
#include "core/model/Project.h"

#include <string>
#include <vector>

namespace vexa {

// Whether one of the first `lineCount` lines of the sheet holds a voice
// (LineHoldsVoice): the sheet is written with its lines, checked before a
// card is made and planned in the week.
bool SheetHoldsVoice(const ProgramSheet& sheet, int lineCount);

// Whether the sheet holds a line (a voice, an output) or header data (name,
// memo, volume, time window, weekdays, seasons) within the first `lineCount` lines.
bool SheetHoldsData(const ProgramSheet& sheet, int lineCount);

// The sheets after the first that hold data, numbered as the user sees them (2 … 8).
std::vector<int> SheetsBeyondTheFirst(const Project& project, int lineCount);

// "シート2「閉店の放送」、シート3" for those sheets.
std::string SheetListText(const Project& project, const std::vector<int>& sheets);

}  // namespace vexa
