/*
 * A QTableView for the programme grid, with a FrozenColumnsView over its left kFrozenColumns
 * columns, a two-row header, and a delegate whose key moves come back through moveBy. Editors open
 * on entering a cell, on typing, on F2, on a double click and on input-method composition. Presses
 * in both the main view and the frozen view first pass through the grid's click rules in
 * pressLine, which can swallow the press, start a line test or ask for a command state. scrollTo
 * and bringColumnsIntoView correct the horizontal scroll so that no column stays hidden under the
 * frozen overlay.
 */
#include "gui/editor/ProgramTableView.h"

#include "gui/editor/FrozenColumnsView.h"
#include "gui/editor/ProgramGridDelegate.h"
#include "gui/editor/ProgramGridModel.h"
#include "gui/editor/TwoRowHeaderView.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vexa::gui {
namespace {

constexpr int kHeaderRowPixels = twipsToPixels(kGridHeaderRowTwips);
// Line rows have a fixed height, tall enough for a combo box editor.
constexpr int kLineRowPixels = 22;  // room for a list editor

}  // namespace

ProgramTableView::ProgramTableView(ProgramGrid& grid, ProgramGridModel& model, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(model) {
    // The top header row takes its text from TopHeaderRole.
    setHorizontalHeader(new TwoRowHeaderView(ProgramGridModel::TopHeaderRole, kHeaderRowPixels, this));
    setModel(&model_);
    auto* delegate = new ProgramGridDelegate(grid_, this);
    setItemDelegate(delegate);
    // Enter and arrow moves from an editor arrive here as moveBy.
    connect(delegate, &ProgramGridDelegate::moveRequested, this, &ProgramTableView::moveBy);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged opens the editor on entering an editable cell; typing
    // (AnyKeyPressed, which also lets input-method events start an edit),
    // F2 and a double click open it on the current cell.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows keep a fixed height, so the user cannot resize them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kLineRowPixels);
    // By pixel, so that a column comes out from under the frozen ones exactly.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    frozen_ = new FrozenColumnsView(
        *this, kFrozenColumns, new TwoRowHeaderView(ProgramGridModel::TopHeaderRole, kHeaderRowPixels));
    // The frozen view needs its own delegate to paint the pictures; its moveRequested is left
    // unconnected because no editor opens there.
    frozen_->setItemDelegate(new ProgramGridDelegate(grid_, frozen_));  // paints the pictures
    connect(frozen_, &FrozenColumnsView::pressed, this, &ProgramTableView::onFrozenPressed);
    // The grid's context menu, wherever it is asked for.
    frozen_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A context-menu request in the frozen part is re-sent to the main viewport at the same screen
    // position, so one handler serves both views.
    connect(frozen_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QPoint global = frozen_->viewport()->mapToGlobal(at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, viewport()->mapFromGlobal(global), global);
        QApplication::sendEvent(viewport(), &event);
    });
    // Runs only after frozen_ exists, because fitColumns ends by calling frozen_->follow().
    fitColumns();
}

QString ProgramTableView::widestText(int col) const {
    const QFontMetrics metrics = fontMetrics();
    // The header text is measured too, so the header is never clipped; this also means the list is
    // never empty for max_element below.
    QStringList texts{QString::fromUtf8(gridColumn(col).bottom)};
    switch (gridColumn(col).kind) {
    case ColumnKind::Voice:
        texts << QStringLiteral("ABCDEFGH.WAV");  // a full 8.3 name; registered names below
        [[fallthrough]];
    case ColumnKind::Choice: {
        const ChoiceList list = grid_.choices(col);
        for (const ChoiceItem& item : list.items())
            texts << QString::fromStdString(item.name);
        break;
    }
    // Sample strings stand in for the widest digits each column can hold.
    case ColumnKind::LineNumber: texts << QStringLiteral("000"); break;
    case ColumnKind::LineTime: texts << QStringLiteral("0000.0"); break;
    case ColumnKind::OutputTime: texts << QStringLiteral("300.0"); break;
    case ColumnKind::Picture: break;
    }
    return *std::max_element(texts.begin(), texts.end(), [&metrics](const QString& a, const QString& b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
}

void ProgramTableView::fitColumns() {
    const QFontMetrics metrics = fontMetrics();
    for (int c = 0; c < gridcol::kCount; ++c) {
        const int text = metrics.horizontalAdvance(widestText(c));
        const ColumnKind kind = gridColumn(c).kind;
        // An empty text needs 0 pixels, so the twips width applies; otherwise a 40-pixel text with
        // a 1-pixel focus margin needs 40 + 2 + 6 = 48.
        int needed = text == 0 ? 0 : text + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 6;
        if (kind == ColumnKind::Choice || kind == ColumnKind::Voice) {  // room for the list's arrow
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.frame = false;
            // The style's size for a frameless combo around the text accounts for the drop-down
            // arrow.
            needed = std::max(needed,
                              style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                        QSize(text, metrics.height()), this).width() + 2);
        }
        // A column is never narrower than its twips width.
        horizontalHeader()->resizeSection(c, std::max(twipsToPixels(gridColumn(c).widthTwips), needed));
    }
    frozen_->follow();  // a reset model showed every column again
}

QWidget* ProgramTableView::currentEditor() const {
    const QModelIndex current = currentIndex();
    // The open editor of the current cell, if there is one.
    return current.isValid() ? indexWidget(current) : nullptr;
}

void ProgramTableView::finishEditing() {
    if (QWidget* editor = currentEditor()) {
        // The value is committed before the editor closes, so it is not dropped.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ProgramTableView::placeCursor(const CursorMove& move) {
    const QModelIndex target = model_.cell(move.row, move.col);
    // A target outside the rows shown clears the current index, which also closes any editor.
    if (!target.isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    setFocus();
    if (target != currentIndex())
        setCurrentIndex(target);  // opens the editor of an editable cell
    scrollTo(target);
    // This covers a target that was already current, or whose editor was closed, where
    // setCurrentIndex opened nothing.
    if (move.openEditor && !isEditing() && (model_.flags(target) & Qt::ItemIsEditable))
        edit(target);
}

void ProgramTableView::moveBy(int rows, int columns) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Clamping keeps a move inside the table: Enter on the last of 50 rows stays on row 49.
    const int row = std::clamp(current.row() + rows, 0, model_.rowCount() - 1);
    const int col = std::clamp(current.column() + columns, 0, gridcol::kCount - 1);
    setFocus();
    // The CurrentChanged trigger opens the editor of the new cell when it is editable.
    setCurrentIndex(model_.index(row, col));
}

void ProgramTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit currentCellChanged(ProgramGridModel::gridRow(current), current.column());
    else
        emit currentCellChanged(0, 0);
}

GridClick ProgramTableView::pressLine(const QModelIndex& index, const QMouseEvent& event) {
    // Only a left press on a line goes to the grid's click rules.
    if (!index.isValid() || event.button() != Qt::LeftButton)
        return {};
    const int row = ProgramGridModel::gridRow(index);
    const GridClick click = grid_.click(row, index.column(), testRunning_);
    // An ignored click emits nothing.
    if (click.ignored)
        return click;
    if (click.lineTest)
        emit lineTestClicked(row);
    if (click.state)
        emit clickState(*click.state);
    return click;
}

void ProgramTableView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const GridClick click = pressLine(index, *event);
    if (click.ignored) {
        // The press is consumed, so it neither moves the cursor nor opens an editor.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // A click on the current cell whose editor was closed opens it again.
    if (click.edit && currentIndex() == index && !isEditing())
        edit(index);
}

void ProgramTableView::onFrozenPressed(const QModelIndex& index, QMouseEvent* event) {
    // The frozen columns hold no editor: a press tests the line or places the cursor.
    if (pressLine(index, *event).ignored)
        return;
    // Focus goes to the main table, which holds the editors.
    setFocus(Qt::MouseFocusReason);
    if (index.isValid())
        setCurrentIndex(index);
}

void ProgramTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* across = horizontalScrollBar();
    // The scroll position is remembered before the base scroll, so it can be restored or adjusted.
    const int before = across->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // Frozen columns are always visible, so restoring the position stops the base scroll from
    // jumping left to reach them.
    if (index.column() < kFrozenColumns) {
        across->setValue(before);
        return;
    }
    // With a frozen width of 120 and a cell starting at 80, 40 pixels are under the overlay, so
    // the view scrolls 40 to the left.
    const int hidden = frozen_->frozenWidth() - visualRect(index).left();
    if (hidden > 0)
        across->setValue(across->value() - hidden);
}

void ProgramTableView::bringColumnsIntoView(int first, int last) {
    QScrollBar* across = horizontalScrollBar();
    // The right edge of the last column is brought in first, then the left edge of the first; if
    // both cannot fit, the left edge wins because it is adjusted last.
    const int right = columnViewportPosition(last) + columnWidth(last);
    if (right > viewport()->width())
        across->setValue(across->value() + right - viewport()->width());
    const int hidden = frozen_->frozenWidth() - columnViewportPosition(first);
    if (hidden > 0)
        across->setValue(across->value() - hidden);
}

void ProgramTableView::updateGeometries() {
    QTableView::updateGeometries();
    // Keeps the overlay in step with the table's geometry; until the frozen view is built, there
    // is nothing to follow.
    if (frozen_)
        frozen_->follow();
}

void ProgramTableView::inputMethodEvent(QInputMethodEvent* event) {
    // Events with neither a preedit nor a commit string do not start an edit.
    const bool composing = !event->preeditString().isEmpty() || !event->commitString().isEmpty();
    const QModelIndex current = currentIndex();
    if (composing && current.isValid() && !isEditing() && (model_.flags(current) & Qt::ItemIsEditable))
        edit(current);  // opens without the event: it is handed over below, once
    if (QWidget* editor = currentEditor()) {
        // The event goes to the editor's focus proxy when it has one, and exactly once: it is not
        // passed on to the base class as well.
        QWidget* receiver = editor->focusProxy() ? editor->focusProxy() : editor;
        receiver->setFocus();
        QApplication::sendEvent(receiver, event);
        return;
    }
    QTableView::inputMethodEvent(event);
}

}  // namespace vexa::gui
