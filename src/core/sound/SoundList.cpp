/*
 * Holds the rows of the sound list window. Rows come from the Project or from registration checks,
 * and the list keeps running totals of play length and bytes, with their display texts. Rows are
 * numbered from 1, and row 0 is the headings. current_ is the row that edit commands act on, and
 * highlighted_ is the row shown as selected. Every edit goes through markChanged, which
 * confirmDiscard consults on closing, and soundTable hands the rows back for the Project.
 */
#include "core/sound/SoundList.h"

#include "core/config/Messages.h"
#include "core/text/CardNames.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vexa {
namespace {

// Registration stops once the summed bytes would go past this limit.
constexpr std::uint64_t kCapacityLimit = 2147483647;  // the largest signed 32-bit value
// Comments longer than this many bytes are refused when the list closes.
constexpr std::size_t kMaxCommentBytes = 40;

// Seconds in the shortest decimal form: 12.5, 3, 0.001.
std::string shortestSeconds(double seconds) {
    // The point is dropped when the format leaves it last, so whole seconds show without it.
    std::string text = numfmt::format(seconds, "0.###");
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// A static empty entry lets entry() return a reference for rows that hold no sound.
const SoundEntry& emptyEntry() {
    static const SoundEntry none;
    return none;
}

}  // namespace

const std::array<SoundColumnHeading, soundcol::kCount>& SoundColumnHeadings() {
    static const std::array<SoundColumnHeading, soundcol::kCount> headings = {{
        {"No.", 450},
        {"NAME", 1500},
        {"COMENTS", 3000},
        {"SampleRate", 1200},
        {"BitRate", 1000},
        {"TYPE", 1000},
        {"SEC", 1200},
        {"BYTES", 1200},
        {"", 0},
    }};
    return headings;
}

// Entries without a file name are skipped, and only the first kSoundRows named entries are kept. A
// length or size that does not parse counts as 0 in the totals.
SoundList SoundList::FromProject(const Project& project) {
    SoundList list;
    if (!project.soundPresent)
        return list;
    for (const SoundEntry& entry : project.sounds) {
        if (entry.fileName.empty() || list.count() == kSoundRows)
            continue;
        list.addRow({entry, LengthMilliseconds(entry.length).value_or(0), SizeBytes(entry.size).value_or(0)});
    }
    // Loading uses the shortest seconds form for the total. registerChecked writes it with three
    // fixed decimals.
    list.timeDisplay_ = shortestSeconds(static_cast<double>(list.totalLength_) / 1000.0) + GetMsg(msg::kSecondsUnit);
    list.sizeDisplay_ = std::to_string(list.totalSize_) + GetMsg(msg::kBytesUnit);
    return list;
}

const SoundEntry& SoundList::entry(int row) const {
    return isEntryRow(row) ? rows_[static_cast<std::size_t>(row - 1)].entry : emptyEntry();
}

// A column out of range gives "". Row 0 gives the heading, and rows past the entries give empty
// cells. The No. column pads the row number to three digits, as in "007".
std::string SoundList::cell(int row, int col) const {
    if (col < 0 || col >= soundcol::kCount)
        return {};
    if (row == 0)
        return SoundColumnHeadings()[static_cast<std::size_t>(col)].text;
    if (!isEntryRow(row))
        return {};
    const SoundEntry& e = entry(row);
    switch (col) {
    case soundcol::kNo: return numfmt::format(row, "000");
    case soundcol::kName: return e.fileName;
    case soundcol::kComment: return e.comment;
    case soundcol::kRate: return e.rate;
    case soundcol::kBits: return e.bits;
    case soundcol::kType: return e.channels;
    case soundcol::kSec: return e.length;
    case soundcol::kBytes: return e.size;
    case soundcol::kPath: return e.sourcePath;
    default: return {};
    }
}

// --- Selecting ----------------------------------------------------------------

bool SoundList::selectCell(int row, int col) {
    // Any grid row can become current, even an empty one. The result is true only when the comment
    // cell of an entry row was chosen, and choosing it clears the highlight.
    if (row < 1 || row > kSoundRows)
        return false;
    current_ = row;
    if (col == soundcol::kComment) {
        highlighted_ = 0;
        return isEntryRow(row);
    }
    highlighted_ = row;
    return false;
}

void SoundList::clearSelection() {
    highlighted_ = 0;
    current_ = 0;
}

// --- Registering --------------------------------------------------------------

bool SoundList::DuplicationCheck(const std::string& name, UserDialogs& dialogs) const {
    // Names are compared with SameCardName. The first match shows a warning and counts as a
    // duplicate, so the caller skips that file.
    for (const Row& row : rows_) {
        if (SameCardName(row.entry.fileName, name)) {
            ShowRefusal(dialogs, {GetMsg(msg::kAlreadyRegisteredBefore) + name + GetMsg(msg::kAlreadyRegisteredAfter),
                                  msg::kTitleConfirm, MessageIcon::Warning, {}, -1, -1});
            return true;
        }
    }
    return false;
}

void SoundList::addRow(Row row) {
    totalLength_ += row.milliseconds;
    totalSize_ += static_cast<long long>(row.bytes);
    rows_.push_back(std::move(row));
}

// Checks are handled in order. A refusal or the capacity limit stops the whole registration. A
// duplicate or a full list skips only that file. Totals, display texts and the changed flag are
// updated only when something was added.
RegistrationResult SoundList::registerChecked(const std::vector<WaveRegistrationCheck>& checks, UserDialogs& dialogs,
                                              bool complete) {
    RegistrationResult result;
    bool noRoom = false;
    for (const WaveRegistrationCheck& check : checks) {
        if (check.refusal) {
            ShowRefusal(dialogs, *check.refusal);
            result.stopped = true;
            break;
        }
        const std::uint64_t bytes = check.bytes.value_or(0);
        // For example, a total of 2,000,000,000 bytes plus a 200,000,000-byte file would exceed
        // 2147483647, so registration stops.
        if (static_cast<std::uint64_t>(totalSize_) + bytes > kCapacityLimit) {
            ShowRefusal(dialogs, Refusal::warning(msg::kSoundCapacity));
            result.stopped = true;
            break;
        }
        if (DuplicationCheck(check.name, dialogs))
            continue;
        if (count() == kSoundRows) {
            noRoom = true;
            continue;
        }
        // Without facts the row's length counts as 0 ms.
        addRow({check.entry(), check.facts ? check.facts->lengthMs : 0, bytes});
        ++result.added;
        result.currentRow = count();
    }
    if (result.added > 0) {
        timeDisplay_ = numfmt::format(static_cast<double>(totalLength_) / 1000.0, "0.000") + GetMsg(msg::kSecondsUnit);
        sizeDisplay_ = std::to_string(totalSize_) + GetMsg(msg::kBytesUnit);
        markChanged();
    }
    // When registration stopped or complete is false, no row becomes current and the full-list
    // warning is not shown.
    if (result.stopped || !complete) {
        result.currentRow = 0;
        return result;
    }
    // The full-list warning appears once, after the loop, however many files found no room.
    if (noRoom) {
        ShowRefusal(dialogs, Refusal::warning(msg::kSoundListFull));
        result.currentRow = 0;
    }
    if (result.currentRow > 0)
        current_ = result.currentRow;
    return result;
}

// --- Editing ------------------------------------------------------------------

void SoundList::markChanged() {
    changed_ = true;
    tableChanged_ = true;
}

// Setting the same text again does not mark the list changed.
void SoundList::setComment(int row, std::string text) {
    if (!isEntryRow(row))
        return;
    std::string& comment = rows_[static_cast<std::size_t>(row - 1)].entry.comment;
    if (comment == text)
        return;
    comment = std::move(text);
    markChanged();
}

bool SoundList::deleteCurrent(UserDialogs& dialogs) {
    // The user confirms first. No leaves the list as it was.
    if (!AskYesNo(dialogs, msg::kDeleteSoundQuestion))
        return false;
    if (!isEntryRow(current_))
        return false;
    const Row& gone = rows_[static_cast<std::size_t>(current_ - 1)];
    totalLength_ -= gone.milliseconds;
    totalSize_ -= static_cast<long long>(gone.bytes);
    // After a deletion the total is shown in the shortest seconds form.
    timeDisplay_ = shortestSeconds(static_cast<double>(totalLength_) / 1000.0) + GetMsg(msg::kSecondsUnit);
    sizeDisplay_ = std::to_string(totalSize_) + GetMsg(msg::kBytesUnit);
    rows_.erase(rows_.begin() + (current_ - 1));  // the rows below move up and take new numbers
    markChanged();
    // The highlight stays on the same row number, which now holds the entry that moved up.
    highlighted_ = current_;
    return true;
}

bool SoundList::deleteAll(UserDialogs& dialogs) {
    if (!AskYesNo(dialogs, msg::kDeleteAllSoundsQuestion))
        return false;
    rows_.clear();
    timeDisplay_.clear();
    sizeDisplay_.clear();
    // After deleting everything, the display texts are empty rather than zero.
    totalLength_ = 0;
    totalSize_ = 0;
    markChanged();
    clearSelection();
    return true;
}

bool SoundList::moveUp() {
    // Row 1 cannot move up.
    if (!isEntryRow(current_) || current_ <= 1)
        return false;
    markChanged();
    std::swap(rows_[static_cast<std::size_t>(current_ - 1)], rows_[static_cast<std::size_t>(current_ - 2)]);
    --current_;
    highlighted_ = current_;
    return true;
}

bool SoundList::moveDown() {
    // Moving down needs an entry on the row below.
    if (!isEntryRow(current_) || current_ >= kSoundRows || !isEntryRow(current_ + 1))
        return false;
    markChanged();
    std::swap(rows_[static_cast<std::size_t>(current_ - 1)], rows_[static_cast<std::size_t>(current_)]);
    ++current_;
    if (current_ < kSoundRows)  // reaching the last row leaves the highlight where it was
        highlighted_ = current_;
    return true;
}

// --- Playing ------------------------------------------------------------------

std::optional<PlayRequest> SoundList::playCurrent() const {
    if (!isEntryRow(current_))
        return std::nullopt;
    return PlayRequest{PlayMode::One, current_};
}

// Playing all always starts at row 1.
std::optional<PlayRequest> SoundList::playAll() const {
    if (rows_.empty())
        return std::nullopt;
    return PlayRequest{PlayMode::All, 1};
}

// --- Closing ------------------------------------------------------------------

CheckResult SoundList::checkComments() const {
    // The first comment that is too long is reported at its comment cell, with a line break added
    // to the message text.
    for (int row = 1; row <= count(); ++row) {
        if (ByteLength(entry(row).comment) > kMaxCommentBytes) {
            Refusal refusal = Refusal::warning(msg::kCommentTooLong).atCell(row, soundcol::kComment);
            refusal.text += "\r\n";
            return refusal;
        }
    }
    return std::nullopt;
}

std::vector<SoundEntry> SoundList::soundTable() const {
    // An empty list gives a table of one blank entry, not an empty table.
    if (rows_.empty())
        return std::vector<SoundEntry>(1);
    std::vector<SoundEntry> table;
    table.reserve(rows_.size());
    for (const Row& row : rows_)
        table.push_back(row.entry);
    return table;
}

bool SoundList::confirmDiscard(UserDialogs& dialogs) const {
    // An unchanged list closes without asking.
    return !changed_ || AskYesNo(dialogs, msg::kDiscardDetailsQuestion);
}

}  // namespace vexa
