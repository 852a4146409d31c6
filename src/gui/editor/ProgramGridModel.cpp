/*
 * Presents ProgramGrid as a QAbstractTableModel without copying any cells. Every data, flags and
 * setData call asks the grid directly, with the model row shifted by kGridHeaderRows to give the
 * grid row. Header texts come from the static column table: the bottom text is the DisplayRole and
 * the top text is TopHeaderRole, for the two-row header view. reload resets the structure, while
 * the refresh functions only signal changed cells.
 */
#include "gui/editor/ProgramGridModel.h"

#include <QBrush>
#include <QColor>
#include <QSize>

#include <algorithm>

namespace vexa::gui {
namespace {

// Header and White shades both fall through to white.
QColor shadeColour(CellShade shade) {
    switch (shade) {
    case CellShade::Grey: return {230, 230, 230};
    case CellShade::Pink: return {255, 230, 255};
    case CellShade::Playing: return {210, 225, 240};
    case CellShade::Header:
    case CellShade::White: break;
    }
    return Qt::white;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ProgramGridModel::ProgramGridModel(ProgramGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int ProgramGridModel::rowCount(const QModelIndex& parent) const {
    // The grid's row count includes the header rows, which the header view draws instead: 52 grid
    // rows give 50 model rows.
    return parent.isValid() ? 0 : grid_.rowCount() - kGridHeaderRows;
}

int ProgramGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridcol::kCount; }

QVariant ProgramGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = gridRow(index);
    const int col = index.column();
    switch (role) {
    // The display shows the grid's display text (such as choice names), while the edit role gives
    // the stored text that the editors compare against.
    case Qt::DisplayRole: return qt(grid_.displayText(row, col));
    case Qt::EditRole: return qt(grid_.text(row, col));
    case Qt::BackgroundRole: return QBrush(shadeColour(grid_.shade(row, col)));
    case Qt::ForegroundRole: return QBrush(Qt::black);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case PictureRole: return static_cast<int>(grid_.picture(row, col));
    default: return {};
    }
}

QVariant ProgramGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= gridcol::kCount)
        return {};
    const GridColumn& column = gridColumn(section);
    switch (role) {
    case Qt::DisplayRole: return qt(std::string(column.bottom));
    case TopHeaderRole: return qt(std::string(column.top));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    // The width comes from the column's twips width, and the height covers both header rows.
    case Qt::SizeHintRole: return QSize(twipsToPixels(column.widthTwips), twipsToPixels(2 * kGridHeaderRowTwips));
    default: return {};
    }
}

Qt::ItemFlags ProgramGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whether a cell is editable is decided per cell by the grid.
    if (grid_.isEditable(gridRow(index), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ProgramGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Other roles and read-only cells are refused with false, and the grid is left untouched.
    if (!index.isValid() || role != Qt::EditRole || !grid_.isEditable(gridRow(index), index.column()))
        return false;
    // The line (packing and TIME change other cells of it) is refreshed when
    // the Document tells what the edit changed.
    grid_.commitEdit(gridRow(index), index.column(), value.toString().toStdString());
    return true;
}

void ProgramGridModel::reload() {
    // An empty reset pair tells the views that everything, including the row count, may have
    // changed.
    beginResetModel();
    endResetModel();
}

void ProgramGridModel::refreshAll() {
    // With no rows, index(-1, …) would be invalid, so no signal is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, gridcol::kCount - 1));
}

void ProgramGridModel::refreshRow(int gridRow) {
    // Converts the grid row to a model row before clipping.
    const int row = gridRow - kGridHeaderRows;
    refreshLines(row, row);
}

void ProgramGridModel::refreshLines(int first, int last) {
    // Clipping with 50 rows: lines -3 … 100 become 0 … 49, and a range wholly outside the rows
    // leaves first > last, so no signal is sent.
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, gridcol::kCount - 1));
}

}  // namespace vexa::gui
