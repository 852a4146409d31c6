/*
 * Turns the Project's shown sheet into grid cells, and turns the user's edits and line commands
 * into changed Program Lines. Reads go through shownLine, which maps row r ≥ 2 to line r − 2 of
 * sheet_ and gives nullptr outside the usable rows or for a sheet index out of range. Writes copy
 * that line, change the copy, run afterEdit where rules apply, and pass the result to commitRows,
 * which hands it to EditLines as one step. setup sizes pictures_ and rebuilds the element lists
 * that displayText and choices read, so it must run again whenever the Line Count changes.
 */
#include "core/editor/ProgramGrid.h"

#include "core/config/ElementPatternFile.h"
#include "core/config/Messages.h"
#include "core/model/TimeRange.h"
#include "core/model/VoiceMoves.h"
#include "core/sound/WaveInspection.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vexa {
namespace {

// The Line Count that makes setup choose the taller grid.
constexpr int kLongLineCount = 255;

// Blank means HoldsVoice rejects the text, so checkSheet treats "" and " " alike.
bool isBlank(const std::string& text) { return !HoldsVoice(text); }

// Zero-based voice slot of a voice column, kVoice1 giving 0; callers check isVoiceColumn first,
// since other columns give an index outside the voices.
int voiceIndex(int col) { return col - gridcol::kVoice1; }

// The cursor stays on or moves to row, col with the editor opened again.
CursorMove reopen(int row, int col) { return {row, col, true}; }

// An LED or BUZZER time as typed: "" → "0.0", a number in the "0.0" form,
// anything else as it is (Check Sheet refuses it later).
std::string outputTimeText(const std::string& text) {
    // An empty time is stored as "0.0" rather than left blank.
    if (text.empty())
        return "0.0";
    // Only text that parses as a number is reformatted; anything else passes through for
    // checkSheet to refuse.
    const auto value = numfmt::parseNumber(text);
    return value ? numfmt::format(*value, "0.0") : text;
}

}  // namespace

ProgramGrid::ProgramGrid(Document& document, std::filesystem::path elementFile, WaveLengthFunction measure)
    : document_(document), elementFile_(std::move(elementFile)), measure_(std::move(measure)) {
    // An empty function falls back to GetWaveLength, so measure_ is set for every later
    // measurement.
    if (!measure_)
        measure_ = [](const std::filesystem::path& path) { return GetWaveLength(path); };
    // Line Count 0 leaves no usable row until the caller runs setup with the real count.
    setup(0);
}

// --- Layout -----------------------------------------------------------------

void ProgramGrid::setup(int lineCount) {
    // Every usable-row test (isUsableRow, checkSheet, RefreshVoiceCell, batchFill) goes by this
    // value, not by the count passed in.
    lineCount_ = usableLineCount(lineCount);
    // Row 0 is a header row, and shade returns Header before it checks playingRow_, so no line
    // shows as playing after a set-up.
    playingRow_ = 0;
    // 97 rows unless the Line Count is 255; a larger Line Count than the rows
    // hold gets the rows it needs, so that no line is out of reach.
    rows_ = std::max(lineCount_ == kLongLineCount ? kGridRowsLong : kGridRowsShort, lineCount_ + kGridHeaderRows);
    // Every row's pictures start as None; only usable lines get Idle below, so rows past the Line
    // Count show no picture.
    pictures_.assign(static_cast<std::size_t>(rows_), Pictures{});
    buildElementLists();
    for (int line = 0; line < lineCount_; ++line)
        pictures_[static_cast<std::size_t>(line + kGridHeaderRows)].fill(StatePicture::Idle);
}

void ProgramGrid::buildElementLists() {
    // The file is read again at each set-up, so changes to it show after the next setup.
    const ElementPatternFile file = ElementPatternFile::load(elementFile_);
    for (int c = 0; c < gridcol::kCount; ++c) {
        const GridColumn& column = gridColumn(c);
        // Only Choice columns get a numbered list; the others keep an empty list, which
        // displayText and choices treat as a free column.
        elementLists_[static_cast<std::size_t>(c)] =
            column.kind == ColumnKind::Choice ? ChoiceList::numbered(file.list(column.elementKey), column.base)
                                              : ChoiceList();
    }
}

const ProgramLine* ProgramGrid::shownLine(int row) const {
    // sheet_ is checked here because setSheet accepts any int.
    if (!isUsableRow(row) || sheet_ < 0 || sheet_ >= kSheetSlots)
        return nullptr;
    return &project().sheets[static_cast<std::size_t>(sheet_)].lines[static_cast<std::size_t>(row - kGridHeaderRows)];
}

std::string ProgramGrid::text(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= gridcol::kCount)
        return {};
    if (row < kGridHeaderRows) {
        const GridColumn& column = gridColumn(col);
        // Header rows show the column's captions: row 0 the top one, row 1 the bottom one.
        return std::string(row == 0 ? column.top : column.bottom);
    }
    const ProgramLine* line = shownLine(row);
    if (!line)
        return {};
    if (col == gridcol::kNumber)
        return numfmt::format(row - kGridHeaderRows + 1, "00");
    // Columns with no field in the line give nullptr and so an empty cell.
    const std::string* field = LineFieldOf(*line, col);
    return field ? *field : std::string();
}

std::string ProgramGrid::displayText(int row, int col) const {
    const std::string& cell = text(row, col);
    if (row < kGridHeaderRows || col < 0 || col >= gridcol::kCount)
        return cell;
    const ChoiceList& list = elementLists_[static_cast<std::size_t>(col)];
    // Voice columns have no element list, so they show the stored File name as it is; a value no
    // item stores also shows as it is, through nameFor.
    return list.empty() ? cell : list.nameFor(cell);
}

CellShade ProgramGrid::shade(int row, int col) const {
    // The order decides the shade: headers, then unusable rows grey, then the playing line from
    // the sound picture onward, then pink from the LED picture onward.
    if (row < kGridHeaderRows)
        return CellShade::Header;
    if (!isUsableRow(row))
        return CellShade::Grey;
    if (row == playingRow_ && col >= gridcol::kSoundPicture)
        return CellShade::Playing;
    return col >= gridcol::kLedPicture ? CellShade::Pink : CellShade::White;
}

int ProgramGrid::pictureSlot(int col) {
    // Maps the three picture columns to the slots of Pictures; -1 marks every other column.
    switch (col) {
    case gridcol::kSoundPicture: return 0;
    case gridcol::kLedPicture: return 1;
    case gridcol::kBuzzerPicture: return 2;
    default: return -1;
    }
}

StatePicture ProgramGrid::picture(int row, int col) const {
    const int slot = pictureSlot(col);
    // Rows that are in range but unusable return their stored picture, which setup left as None.
    if (slot < 0 || row < 0 || row >= rowCount())
        return StatePicture::None;
    return pictures_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
}

void ProgramGrid::setPicture(int row, int col, StatePicture picture) {
    const int slot = pictureSlot(col);
    // Writes to non-picture columns or to unusable rows are dropped.
    if (slot >= 0 && isUsableRow(row))
        pictures_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] = picture;
}

ChoiceList ProgramGrid::choices(int col) const {
    // The voice list is built anew from the current Sound Table at each call, so table changes
    // show without a set-up.
    if (isVoiceColumn(col))
        return project().soundPresent ? ChoiceList::voices(project().sounds) : ChoiceList();
    if (col < 0 || col >= gridcol::kCount)
        return {};
    return elementLists_[static_cast<std::size_t>(col)];
}

// --- Transfers ----------------------------------------------------------------

void ProgramGrid::commitRows(SheetEditKind kind, const std::vector<std::pair<int, ProgramLine>>& rows,
                             std::optional<EditedCell> mergeCell) {
    std::vector<SheetLine> lines;
    lines.reserve(rows.size());
    // Rows that show no line are skipped, and with none left nothing reaches the Document, so no
    // empty undo step is made.
    for (const auto& [row, line] : rows)
        if (shownLine(row))
            lines.push_back({sheet_, row - kGridHeaderRows, line});
    if (!lines.empty())
        EditLines(document_, kind, lines, mergeCell);
}

ProgramLine ProgramGrid::lineAt(int row) const {
    const ProgramLine* line = shownLine(row);
    return line ? *line : ProgramLine{};
}

// --- Editing ------------------------------------------------------------------

bool ProgramGrid::isEditable(int row, int col) const {
    // Columns left of kSelect, the picture columns and voice columns without sounds never open an
    // editor.
    if (!isUsableRow(row) || col < gridcol::kSelect || col >= gridcol::kCount)
        return false;
    if (col == gridcol::kLedPicture || col == gridcol::kBuzzerPicture)
        return false;
    return !isVoiceColumn(col) || project().soundPresent;
}

int ProgramGrid::maxLength(int col) {
    // Only the two output time columns are limited, to 5 characters.
    return col == gridcol::kLedTime || col == gridcol::kBuzzerTime ? 5 : 0;
}

void ProgramGrid::commitEdit(int row, int col, std::string text) {
    const ProgramLine* shown = shownLine(row);
    // The column must map to a field of the line; the Number and picture columns do not.
    if (!shown || !LineFieldOf(*shown, col))
        return;
    if (isVoiceColumn(col) && !HoldsVoice(text))
        text.clear();  // the blank choice stores ""
    ProgramLine line = *shown;
    *LineFieldOf(line, col) = std::move(text);
    // The after-edit rules run before the commit, so the normalised time, the packed voices and
    // TIME land in the same undo step as the edit.
    afterEdit(line, col);
    // Passing the edited cell lets repeated commits to the same cell merge into one step.
    commitRows(SheetEditKind::Cell, {{row, std::move(line)}}, EditedCell{sheet_, row, col});
}

void ProgramGrid::afterEdit(ProgramLine& line, int col) const {
    // Columns left of kTime need no follow-up.
    if (col < gridcol::kTime || col >= gridcol::kCount)
        return;
    if (col == gridcol::kLedTime || col == gridcol::kBuzzerTime) {
        std::string& cell = *LineFieldOf(line, col);
        cell = outputTimeText(cell);
        return;
    }
    // Only Repeat and voice edits go on, and only while sounds are present.
    if ((col != gridcol::kRepeat && !isVoiceColumn(col)) || !project().soundPresent)
        return;
    // A slot that now holds a voice is packed with PackVoiceInto; gaps are closed after any
    // change, including a slot that was cleared.
    if (isVoiceColumn(col) && HoldsVoice(*LineFieldOf(line, col)))
        PackVoiceInto(line.voices, voiceIndex(col));
    CloseVoiceGaps(line.voices);
    // TIME here comes from the files as measured now, not from the registered Lengths.
    updateMeasuredTime(line);
}

void ProgramGrid::RefreshVoiceCell() {
    // One measurement per file, however many lines name it.
    std::map<std::filesystem::path, long long> measured;
    const MeasureWave once = [&](const std::filesystem::path& file) {
        // A file seen the first time is measured and cached, even when the result is -1, so each
        // path is measured at most once per refresh.
        auto [it, added] = measured.try_emplace(file, 0);
        if (added)
            it->second = measure_(file);
        return it->second;
    };
    std::vector<std::pair<int, ProgramLine>> rows;
    // Only usable lines are refreshed; rows past the Line Count are left alone.
    for (int row = kGridHeaderRows; row < kGridHeaderRows + lineCount_; ++row)
        if (const ProgramLine* line = shownLine(row))
            rows.emplace_back(row, RefreshedLine(*line, project().sounds, project().soundPresent, once));
    commitRows(SheetEditKind::VoiceRefresh, rows);
}

bool ProgramGrid::holdsVoice(int row, int col) const { return HoldsVoice(text(row, col)); }

// TIME from the lengths measured now.
void ProgramGrid::updateMeasuredTime(ProgramLine& line) const {
    // A voice naming no Sound Entry counts as 0 s; when LineTime gives nullopt, TIME becomes "".
    line.time = LineTime(EditedRepeat(line.repeat), line.voices, [&](const std::string& voice) -> std::optional<double> {
                    const auto index = HoldsVoice(voice) ? project().findSound(voice) : std::nullopt;
                    if (!index)
                        return 0.0;
                    return MeasuredSeconds(measure_(std::filesystem::path(project().sounds[*index].sourcePath)));
                }).value_or("");
}

// TIME from the registered Lengths, the Repeat rounded to a whole number.
void ProgramGrid::updateRegisteredTime(ProgramLine& line) const {
    // Half-even rounding: a Repeat of 2.5 counts 2 passes, 3.5 counts 4.
    const double repeat = numfmt::roundHalfEven(EditedRepeat(line.repeat));
    line.time = LineTime(repeat, line.voices, [&](const std::string& voice) -> std::optional<double> {
                    const auto index = HoldsVoice(voice) ? project().findSound(voice) : std::nullopt;
                    // A Length that RegisteredSeconds cannot read counts as 0 s.
                    return index ? RegisteredSeconds(project().sounds[*index].length).value_or(0) : 0.0;
                }).value_or("");
}

// --- Cursor -------------------------------------------------------------------

std::optional<CommandState> ProgramGrid::stateForCell(int row, int col, bool testRunning) const {
    // None during a test, on header rows or on the columns left of the sound picture, so the state
    // stays as it was.
    if (testRunning || row < kGridHeaderRows || col < gridcol::kSoundPicture)
        return std::nullopt;
    return isVoiceColumn(col) && holdsVoice(row, col) ? CommandState::VoiceCell : CommandState::Idle;
}

GridClick ProgramGrid::click(int row, int col, bool testRunning) const {
    GridClick result;
    if (!isUsableRow(row))
        return result;
    // The Number and picture columns start or stop the line test even while a test runs; that is
    // why this check comes before testRunning.
    if (col == gridcol::kNumber || isPictureColumn(col)) {
        result.lineTest = true;
        return result;
    }
    if (testRunning) {
        result.ignored = true;
        return result;
    }
    if (isVoiceColumn(col)) {
        // With no sounds present, a click on a voice cell does nothing at all.
        if (!project().soundPresent)
            return result;
        if (holdsVoice(row, col))
            result.state = CommandState::VoiceCell;
    }
    result.edit = isEditable(row, col);
    return result;
}

// --- Line commands --------------------------------------------------------------

GridCommandResult ProgramGrid::moveVoiceSideways(int row, int col, int neighbour) {
    GridCommandResult result;
    // The cursor is set before any check, so every early return reopens the editor on the same
    // cell.
    result.cursor = reopen(row, col);
    const ProgramLine* shown = shownLine(row);
    // The neighbour must be a voice column too, so moving left from the first voice or right from
    // the last does nothing.
    if (!shown || !isVoiceColumn(col) || !isVoiceColumn(neighbour))
        return result;
    ProgramLine line = *shown;
    if (!SwapVoices(line.voices, voiceIndex(col), voiceIndex(neighbour)))
        return result;
    commitRows(SheetEditKind::MoveVoice, {{row, std::move(line)}});
    // After a swap the cursor follows the voice to its new cell.
    result.cursor = reopen(row, neighbour);
    return result;
}

GridCommandResult ProgramGrid::moveVoiceLeft(int row, int col) { return moveVoiceSideways(row, col, col - 1); }

GridCommandResult ProgramGrid::moveVoiceRight(int row, int col) { return moveVoiceSideways(row, col, col + 1); }

GridCommandResult ProgramGrid::moveVoiceVertical(int row, int col, int target) {
    GridCommandResult result;
    result.cursor = reopen(row, col);
    if (!shownLine(row) || !shownLine(target) || !isVoiceColumn(col) || !holdsVoice(row, col))
        return result;
    ProgramLine from = *shownLine(row);
    ProgramLine to = *shownLine(target);
    if (LineVoicesFull(to.voices)) {
        result.refusal = Refusal::warning(msg::kVoiceMoveRefused);
        return result;
    }
    // The voice lands in the slot MoveVoiceToLine reports; when it reports none, the cursor keeps
    // the source slot.
    const int landed = MoveVoiceToLine(from.voices, to.voices, voiceIndex(col)).value_or(voiceIndex(col));
    // Both lines are retimed from the registered Lengths and written as one step, so undo restores
    // both.
    updateRegisteredTime(from);
    updateRegisteredTime(to);
    commitRows(SheetEditKind::MoveVoice, {{row, std::move(from)}, {target, std::move(to)}});
    result.cursor = reopen(target, gridcol::kVoice1 + landed);
    return result;
}

GridCommandResult ProgramGrid::moveVoiceUp(int row, int col) { return moveVoiceVertical(row, col, row - 1); }

GridCommandResult ProgramGrid::moveVoiceDown(int row, int col) { return moveVoiceVertical(row, col, row + 1); }

GridCommandResult ProgramGrid::deleteVoice(int row, int col) {
    GridCommandResult result;
    result.cursor = reopen(row, col);
    const ProgramLine* shown = shownLine(row);
    if (!shown || !isVoiceColumn(col))
        return result;
    ProgramLine line = *shown;
    line.voices[static_cast<std::size_t>(voiceIndex(col))].clear();
    // afterEdit closes the gap left behind and retimes the line when sounds are present.
    afterEdit(line, col);
    commitRows(SheetEditKind::DeleteVoice, {{row, std::move(line)}});
    // The state is worked out again, since after packing the cell may hold the next voice and so
    // become VoiceCell.
    result.state = stateForCell(row, col, false);
    return result;
}

GridCommandResult ProgramGrid::batchFill(UserDialogs& dialogs) {
    GridCommandResult result;
    if (!project().soundPresent) {
        result.refusal = Refusal::warning(msg::kNoSounds);
        return result;
    }
    if (!AskYesNo(dialogs, msg::kOverwriteAllQuestion))
        return result;
    // The set-up before filling resets the pictures and the playing row as well.
    setup(lineCount_);
    // Every usable line as set up, then one entry of the Sound Table per line.
    std::vector<std::pair<int, ProgramLine>> rows;
    for (int line = 0; line < lineCount_; ++line) {
        ProgramLine filled;
        if (static_cast<std::size_t>(line) < project().sounds.size()) {
            const SoundEntry& sound = project().sounds[static_cast<std::size_t>(line)];
            filled.voices[0] = sound.fileName;
            // TIME is the registered Length alone, since a filled line has a single voice and a
            // default Repeat.
            filled.time = numfmt::format(RegisteredSeconds(sound.length).value_or(0), "0.0");
        }
        rows.emplace_back(line + kGridHeaderRows, std::move(filled));
    }
    commitRows(SheetEditKind::BatchFill, rows);
    result.gridReset = true;
    return result;
}

GridCommandResult ProgramGrid::clearSheet(UserDialogs& dialogs) {
    if (sheet_ < 0 || sheet_ >= kSheetSlots || !AskYesNo(dialogs, msg::kClearQuestion))
        return {};
    // The change goes to a copy, cleared up to the Line Count, and reaches the Project as one
    // ClearSheet step before the grid is set up again.
    ProgramSheet cleared = project().sheets[static_cast<std::size_t>(sheet_)];
    cleared.clear(lineCount_);
    EditSheet(document_, SheetEditKind::ClearSheet, sheet_, cleared);
    setup(lineCount_);
    GridCommandResult result;
    result.state = CommandState::Idle;
    result.gridReset = true;
    return result;
}

GridCommandResult ProgramGrid::runLineCommand(int index, int row, int col, UserDialogs& dialogs) {
    // Indexes without a case, such as 6, give an empty result.
    switch (index) {
    case linecmd::kMoveUp: return moveVoiceUp(row, col);
    case linecmd::kMoveDown: return moveVoiceDown(row, col);
    case linecmd::kMoveLeft: return moveVoiceLeft(row, col);
    case linecmd::kMoveRight: return moveVoiceRight(row, col);
    case linecmd::kDelete: return deleteVoice(row, col);
    case linecmd::kBatchFill: return batchFill(dialogs);
    case linecmd::kClearSheet: return clearSheet(dialogs);
    default: return {};
    }
}

// --- Check before a test ----------------------------------------------------------

CheckResult ProgramGrid::checkSheet() const {
    // Cells are scanned line by line from left to right, so the first failure returned is the
    // topmost, leftmost one.
    for (int row = kGridHeaderRows; row < kGridHeaderRows + lineCount_; ++row) {
        for (int col = gridcol::kSoundPicture; col < gridcol::kCount; ++col) {
            const std::string cell = text(row, col);
            int failure = 0;
            if (col == gridcol::kSelect || col == gridcol::kRepeat || col == gridcol::kLedType ||
                col == gridcol::kBuzzerType) {
                if (isBlank(cell))  // "" or " "
                    failure = msg::kRequiredMissing;
            } else if ((col == gridcol::kLedTime || col == gridcol::kBuzzerTime) && text(row, col - 1) != "0" &&
                       !cell.empty()) {
                const auto value = numfmt::parseNumber(cell);
                if (!value)
                    failure = msg::kEnterNumber;
                else if (!IsOutputSeconds(*value))
                    failure = msg::kOutputTimeRange;
            }
            if (failure != 0)
                return Refusal::warning(failure).atCell(row, col);
        }
    }
    return std::nullopt;
}

}  // namespace vexa
