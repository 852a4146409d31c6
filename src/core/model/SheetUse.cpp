/*
 * Decides whether a sheet holds voices or any data, counting only the lines within the bounded
 * Line Count. It lists the sheets after the first that hold data, and builds the text that names
 * those sheets.
 */
#include "core/model/SheetUse.h"

#include "core/model/ProgramLineRules.h"

#include <algorithm>

namespace vexa {
namespace {

// A line holds data when any voice cell holds a voice, not only Voice 1, or when its LED type, its
// BUZZER type or any EX value is other than "" or "0"; times, Select and Repeat are not counted.
bool lineHoldsData(const ProgramLine& line) {
    const auto zero = [](const std::string& text) { return text.empty() || text == "0"; };
    return std::any_of(line.voices.begin(), line.voices.end(), HoldsVoice) || !zero(line.ledType) ||
           !zero(line.buzzerType) || !std::all_of(line.ex.begin(), line.ex.end(), zero);
}

}  // namespace

bool SheetHoldsVoice(const ProgramSheet& sheet, int lineCount) {
    // usableLineCount keeps the bound within the line vector.
    const int lines = usableLineCount(lineCount);
    return std::any_of(sheet.lines.begin(), sheet.lines.begin() + lines, LineHoldsVoice);
}

bool SheetHoldsData(const ProgramSheet& sheet, int lineCount) {
    // The header is compared with a cleared copy of itself, so any field that clear() resets
    // counts as header data.
    SheetHeader cleared = sheet.header;
    cleared.clear();
    if (!(cleared == sheet.header))
        return true;
    const int lines = usableLineCount(lineCount);
    return std::any_of(sheet.lines.begin(), sheet.lines.begin() + lines, lineHoldsData);
}

// Starts at index 1 to skip sheet 1 and stores index + 1, so index 1 is reported as sheet 2.
std::vector<int> SheetsBeyondTheFirst(const Project& project, int lineCount) {
    std::vector<int> sheets;
    for (int index = 1; index < kSheetCount; ++index)
        if (SheetHoldsData(project.sheets[static_cast<std::size_t>(index)], lineCount))
            sheets.push_back(index + 1);
    return sheets;
}

std::string SheetListText(const Project& project, const std::vector<int>& sheets) {
    std::string text;
    for (const int number : sheets) {
        if (!text.empty())
            text += "、";
        text += "シート" + std::to_string(number);
        // The user number goes back to an index through number - 1, and the name in brackets is
        // added only when it is not empty.
        const std::string& name = project.sheets[static_cast<std::size_t>(number - 1)].header.name;
        if (!name.empty())
            text += "「" + name + "」";
    }
    return text;
}

}  // namespace vexa
