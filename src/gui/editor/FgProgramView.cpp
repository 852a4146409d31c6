/*
 * Wraps a ProgramGrid in a Qt table model and table view, and carries the main window's operations
 * over to them. The constructor builds the grid first, then the model over it, then the table over
 * both. Table signals are forwarded or turned into command-state requests, and a Document
 * subscription redraws only the lines a change touched. Operations that read or change the grid
 * first commit any open editor through finishEditing. Grid commands hand back a GridCommandResult,
 * which apply() turns into a model reset, a message, a command state and a cursor move, in that
 * order.
 */
#include "gui/editor/FgProgramView.h"

#include "gui/editor/ProgramGridModel.h"
#include "gui/editor/ProgramTableView.h"

#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace vexa::gui {

// grid_ is declared before model_ and table_, so it already exists when the body builds the model
// and table that hold references to it.
FgProgramView::FgProgramView(Document& document, std::filesystem::path elementFile, UserDialogs& dialogs,
                             QWidget* parent, WaveLengthFunction measure)
    : QWidget(parent),
      document_(document),
      grid_(document, std::move(elementFile), std::move(measure)),
      dialogs_(dialogs) {
    setObjectName("FgProgram");
    model_ = new ProgramGridModel(grid_, this);
    table_ = new ProgramTableView(grid_, *model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    // Focus given to this widget goes on to the table, so the window can focus the view as a
    // whole.
    setFocusProxy(table_);

    connect(table_, &ProgramTableView::currentCellChanged, this, &FgProgramView::onCurrentCellChanged);
    connect(table_, &ProgramTableView::lineTestClicked, this, &FgProgramView::lineTestClicked);
    connect(table_, &ProgramTableView::clickState, this, &FgProgramView::commandStateRequested);
    // The id is kept for unsubscribe in the destructor; the lambda captures this, so it must not
    // outlive the view.
    documentListener_ = document_.subscribe([this](const DocumentChange& change) { onDocumentChanged(change); });
}

FgProgramView::~FgProgramView() {
    // Unsubscribing first means no Document change can reach a view that is partly torn down.
    document_.unsubscribe(documentListener_);
    // The table and an open editor go first, while the grid still exists, and
    // without committing: an editor losing the focus as it is destroyed would
    // otherwise write into a grid (and a Project) already gone.
    if (QAbstractItemDelegate* delegate = table_->itemDelegate())
        delegate->blockSignals(true);
    // Members such as grid_ are destroyed before the QWidget base deletes its children, so the
    // table has to be deleted explicitly here, while grid_ still exists.
    delete table_;
}

void FgProgramView::setupGrid(int lineCount) {
    grid_.setup(lineCount);
    // The reset lets the row count follow the new line count before the columns are measured
    // again.
    model_->reload();
    table_->fitColumns();  // the element lists were read again
}

void FgProgramView::showSheet() { model_->refreshAll(); }

void FgProgramView::RefreshVoiceCell() {
    // The open editor's value is committed before the voice cells are refreshed, so a typed value
    // is neither lost nor written over the refreshed cells afterwards.
    table_->finishEditing();
    grid_.RefreshVoiceCell();
}

void FgProgramView::onDocumentChanged(const DocumentChange& change) {
    const ChangedParts& parts = change.parts;
    if (parts.all())
        return;  // the window lays the grid out again
    if (parts.sounds()) {  // every voice cell and the voice lists
        model_->refreshAll();
        table_->fitColumns();
    } else if (const auto lines = parts.linesOf(grid_.sheet())) {
        // A change on another sheet gives no line range and redraws nothing; refreshLines clips
        // the range to the rows shown.
        model_->refreshLines(lines->first, lines->last);
    }
}

bool FgProgramView::checkSheet() {
    // Commits a pending edit so that the check sees the value just typed.
    table_->finishEditing();
    const CheckResult refusal = grid_.checkSheet();
    if (!refusal)
        return true;
    ShowRefusal(dialogs_, *refusal);
    // The cursor is placed with its editor open, so the failing value can be corrected straight
    // away.
    table_->placeCursor({refusal->row, refusal->col, true});
    return false;
}

void FgProgramView::endEdit() {
    // Moving the current cell commits and closes an open editor.
    table_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
}

void FgProgramView::editCellAt(int row, int col) { table_->placeCursor({row, col, true}); }

int FgProgramView::cursorRow() const {
    const QModelIndex current = table_->currentIndex();
    // Model row 0 maps to grid row 2 (the first line), so a row of 0 can never be a line and means
    // there is no cursor.
    return current.isValid() ? ProgramGridModel::gridRow(current) : 0;
}

int FgProgramView::cursorColumn() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? current.column() : 0;
}

void FgProgramView::setTestRunning(bool running) { table_->setTestRunning(running); }

void FgProgramView::setPicture(int row, int col, StatePicture picture) {
    grid_.setPicture(row, col, picture);
    const QModelIndex cell = model_->cell(row, col);
    // Only this one cell is repainted; the cell index is invalid when the row is not shown.
    if (cell.isValid())
        emit model_->dataChanged(cell, cell);
}

void FgProgramView::setPlaying(int row, bool playing) {
    if (playing) {
        grid_.setPlayingRow(row);
        table_->bringColumnsIntoView(gridcol::kLedPicture, gridcol::kBuzzerPicture);
    } else if (grid_.playingRow() == row)
        grid_.setPlayingRow(0);
    // Redraws the row in its playing or normal colours.
    model_->refreshRow(row);
}

void FgProgramView::scrollToTopRow(int row) {
    const QModelIndex cell = model_->cell(row, 0);
    // There is no valid index for a row outside the lines shown, so nothing scrolls.
    if (cell.isValid())
        table_->scrollTo(cell, QAbstractItemView::PositionAtTop);
}

void FgProgramView::runLineCommand(int index) {
    table_->finishEditing();
    // The command runs on the committed text, at the cursor position taken after the commit.
    apply(grid_.runLineCommand(index, cursorRow(), cursorColumn(), dialogs_));
}

void FgProgramView::apply(const GridCommandResult& result) {
    if (result.gridReset)  // the changed lines were redrawn; the pictures are new
        model_->reload();
    if (result.refusal)
        ShowRefusal(dialogs_, *result.refusal);
    if (result.state)
        emit commandStateRequested(*result.state);
    if (result.cursor)
        table_->placeCursor(*result.cursor);
}

void FgProgramView::onCurrentCellChanged(int row, int col) {
    // No state is emitted when the grid has none for this cell, for example while a test runs.
    if (const auto state = grid_.stateForCell(row, col, table_->testRunning()))
        emit commandStateRequested(*state);
}

}  // namespace vexa::gui
