/*
 * Builds the Test Table from a sheet's Program Lines and the Sound Table. Each line's voice,
 * Repeat, LED and BUZZER cells are read into numbers once, and whether the line is active is
 * decided here. Each voice gets the Source path of the first Sound Entry that has its File name.
 * TestTable then answers by grid row, with one shared empty inactive line for any row outside it.
 */
#include "core/editor/TestTable.h"

#include "core/editor/GridColumns.h"
#include "core/model/ProgramLineRules.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace vexa {
namespace {

// Text that is not an int16 number gives 0.
std::int16_t wholeNumber(const std::string& text) { return numfmt::toInt16(text).value_or(0); }

// An LED or BUZZER time: the cell's seconds when the type is not 0, else 0.
float outputTime(std::int16_t type, const std::string& text) {
    // With type 0 the cell's text is ignored, so that output cannot make the line active.
    if (type == 0)
        return 0;
    return static_cast<float>(numfmt::parseNumber(text).value_or(0));
}

// The Sound Table by File name; the first entry of a name wins.
using SoundIndex = std::unordered_map<std::string_view, const SoundEntry*>;

// Keys are views into the entries' File names, so the index is valid only while `sounds` lives
// unchanged, as it does within BuildTestTable.
SoundIndex indexOf(const std::vector<SoundEntry>& sounds) {
    SoundIndex index;
    index.reserve(sounds.size());
    for (const SoundEntry& entry : sounds)
        index.try_emplace(entry.fileName, &entry);
    return index;
}

std::filesystem::path sourcePath(const SoundIndex& sounds, const std::string& name) {
    const auto entry = sounds.find(name);
    // A name with no entry gets an empty path; playVoice then ends the test at that voice.
    return entry == sounds.end() ? std::filesystem::path() : std::filesystem::path(entry->second->sourcePath);
}

TestLine testLine(const ProgramLine& source, const SoundIndex& sounds, bool chosen) {
    TestLine line = TestLineOf(source, chosen);
    for (TestVoice& voice : line.voices)
        if (!voice.empty())
            voice.path = sourcePath(sounds, voice.fileName);
    return line;
}

}  // namespace

TestLine TestLineOf(const ProgramLine& source, bool chosen) {
    TestLine line;
    for (int v = 0; v < kVoicesPerLine; ++v) {
        const std::string& name = source.voices[static_cast<std::size_t>(v)];
        // A voice keeps its cell's slot, so gaps remain as empty slots.
        if (!HoldsVoice(name))
            continue;
        line.voices[static_cast<std::size_t>(v)].fileName = name;
        line.hasVoices = true;
    }
    line.repeat = wholeNumber(source.repeat);
    line.ledType = wholeNumber(source.ledType);
    line.ledTime = outputTime(line.ledType, source.ledTime);
    line.buzzerType = wholeNumber(source.buzzerType);
    line.buzzerTime = outputTime(line.buzzerType, source.buzzerTime);
    // Any nonzero time makes a chosen line active.
    line.active = chosen && (line.hasVoices || line.ledTime != 0 || line.buzzerTime != 0);
    return line;
}

int TestLine::playedVoices() const {
    if (!hasVoices)
        return 0;
    // Slot 0 is counted whenever the line has voices. Counting stops at the first empty slot after
    // it, so voices in slots 0, 1 and 3 give 2.
    int count = 1;
    while (count < kVoicesPerLine && !voices[static_cast<std::size_t>(count)].empty())
        ++count;
    return count;
}

const TestLine& TestTable::line(int row) const {
    // A static empty line, so a row out of range still yields a valid reference.
    static const TestLine none;
    const int index = row - kGridHeaderRows;
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return none;
    return lines_[static_cast<std::size_t>(index)];
}

// An empty table gives kGridHeaderRows - 1, so nextActiveRow finds nothing.
int TestTable::lastRow() const { return static_cast<int>(lines_.size()) + kGridHeaderRows - 1; }

bool TestTable::anyActive() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const TestLine& l) { return l.active; });
}

int TestTable::nextActiveRow(int row) const {
    // Starting no earlier than the first line lets a header row, or 0, search from the top.
    for (int r = std::max(row + 1, kGridHeaderRows); r <= lastRow(); ++r)
        if (line(r).active)
            return r;
    return 0;
}

TestTable BuildTestTable(std::span<const ProgramLine> lines, const std::vector<SoundEntry>& sounds, int row,
                         TestEntry entry) {
    const SoundIndex index = indexOf(sounds);
    std::vector<TestLine> table;
    table.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int gridRow = static_cast<int>(i) + kGridHeaderRows;
        // Only a Click restricts which lines may be active; SIM and the line button allow every
        // line with content.
        table.push_back(testLine(lines[i], index, entry != TestEntry::Click || gridRow == row));
    }
    return TestTable(std::move(table));
}

}  // namespace vexa
