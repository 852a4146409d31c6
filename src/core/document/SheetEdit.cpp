/*
 * Records a sheet edit as a list of header changes and a list of line changes, each with its
 * sheet, slot, before and after; equal pairs are never recorded. redo writes every after in
 * recording order, and undo writes every before in reverse. mergeWith folds a later edit of the
 * same cell into this one.
 */
#include "core/document/SheetEdit.h"

#include "core/model/Project.h"

#include <algorithm>

namespace vexa {
namespace {

bool isSheet(int sheet) { return sheet >= 0 && sheet < kSheetSlots; }
bool isLine(int line) { return line >= 0 && line < kLineSlots; }

ProgramSheet& sheetOf(Project& project, int sheet) { return project.sheets[static_cast<std::size_t>(sheet)]; }

}  // namespace

std::unique_ptr<SheetEdit> SheetEdit::between(SheetEditKind kind, int sheet, const ProgramSheet& before,
                                              const ProgramSheet& after) {
    auto edit = std::make_unique<SheetEdit>(kind);
    edit->addSheet(sheet, before, after);
    return edit;
}

void SheetEdit::addLine(int sheet, int line, const ProgramLine& before, const ProgramLine& after) {
    // Out-of-range slots are dropped silently.
    if (!isSheet(sheet) || !isLine(line) || before == after)
        return;
    lines_.push_back({sheet, line, before, after});
}

void SheetEdit::addHeader(int sheet, const SheetHeader& before, const SheetHeader& after) {
    if (!isSheet(sheet) || before == after)
        return;
    headers_.push_back({sheet, before, after});
}

void SheetEdit::addSheet(int sheet, const ProgramSheet& before, const ProgramSheet& after) {
    addHeader(sheet, before.header, after.header);
    // Only line slots that both sheets have are compared.
    const std::size_t count = std::min(before.lines.size(), after.lines.size());
    for (std::size_t i = 0; i < count; ++i)
        addLine(sheet, static_cast<int>(i), before.lines[i], after.lines[i]);
}

void SheetEdit::redo(Project& project) {
    for (const auto& h : headers_)
        sheetOf(project, h.sheet).header = h.after;
    for (const auto& l : lines_)
        sheetOf(project, l.sheet).lines[static_cast<std::size_t>(l.line)] = l.after;
}

void SheetEdit::undo(Project& project) {
    // Reverse order matters when one slot was recorded twice: the earliest before is written last
    // and wins.
    for (auto h = headers_.rbegin(); h != headers_.rend(); ++h)
        sheetOf(project, h->sheet).header = h->before;
    for (auto l = lines_.rbegin(); l != lines_.rend(); ++l)
        sheetOf(project, l->sheet).lines[static_cast<std::size_t>(l->line)] = l->before;
}

std::string SheetEdit::text() const {
    switch (kind_) {
    case SheetEditKind::Cell: return "セルの編集";
    case SheetEditKind::MoveVoice: return "音声の移動";
    case SheetEditKind::DeleteVoice: return "音声の削除";
    case SheetEditKind::BatchFill: return "一括登録";
    case SheetEditKind::ClearSheet: return "全ｸﾘｱ";
    case SheetEditKind::Header: return "シート設定の変更";
    case SheetEditKind::Name: return "名称の変更";
    case SheetEditKind::Memo: return "メモの変更";
    case SheetEditKind::Duplicate: return "シート複製";
    case SheetEditKind::VoiceRefresh: return "音声セルの更新";
    }
    return {};
}

// Gives the sheet to show for the step: the first header's, else the first line's, and -1 for an
// edit with no changes.
int SheetEdit::sheet() const {
    if (!headers_.empty())
        return headers_.front().sheet;
    return lines_.empty() ? -1 : lines_.front().sheet;
}

// Each recorded header and line is reported, even when a merge has returned it to its before.
ChangedParts SheetEdit::changed() const {
    ChangedParts parts;
    for (const auto& h : headers_)
        parts.addHeader(h.sheet);
    for (const auto& l : lines_)
        parts.addLine(l.sheet, l.line);
    return parts;
}

bool SheetEdit::isEmpty() const {
    // Checked again rather than assumed, because after a merge a change can end where it began.
    // For example, a cell is typed 5 and then put back to its old value.
    const auto same = [](const auto& change) { return change.before == change.after; };
    return std::all_of(headers_.begin(), headers_.end(), same) && std::all_of(lines_.begin(), lines_.end(), same);
}

bool SheetEdit::mergeWith(const Command& next) {
    const auto* other = dynamic_cast<const SheetEdit*>(&next);
    // Only an edit of the same kind on the same non-empty cell merges; an edit without a merge
    // cell never does.
    if (!other || other->kind_ != kind_ || !mergeCell_ || other->mergeCell_ != mergeCell_)
        return false;
    // The earlier before stays; the later after wins.
    for (const auto& h : other->headers_) {
        // Keeps one entry per header or line: a new slot is appended, and a known one takes the
        // later after.
        auto mine = std::find_if(headers_.begin(), headers_.end(), [&](const auto& x) { return x.sheet == h.sheet; });
        if (mine == headers_.end())
            headers_.push_back(h);
        else
            mine->after = h.after;
    }
    for (const auto& l : other->lines_) {
        auto mine = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const auto& x) { return x.sheet == l.sheet && x.line == l.line; });
        if (mine == lines_.end())
            lines_.push_back(l);
        else
            mine->after = l.after;
    }
    return true;
}

}  // namespace vexa
