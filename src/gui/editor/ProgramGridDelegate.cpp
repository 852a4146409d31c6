/*
 * Creates, fills and commits the editors of the programme grid's cells, paints each cell's state
 * picture over it, and turns plain navigation keys pressed in an editor into a commit followed by
 * a move. Choice and Voice columns get a combo box built from the grid's choice list, OutputTime
 * gets a length-limited line edit, and every other kind gets none. The combo shows the names but
 * stores the values, so setEditorData looks up the cell's value and setModelData writes back the
 * chosen value, not the name. The move itself is left to whoever connects moveRequested.
 */
#include "gui/editor/ProgramGridDelegate.h"

#include "gui/editor/GridPictures.h"
#include "gui/editor/ProgramGridModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace vexa::gui {

ProgramGridDelegate::ProgramGridDelegate(ProgramGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid) {}

QWidget* ProgramGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    const int col = index.column();
    switch (gridColumn(col).kind) {
    case ColumnKind::Choice:
    case ColumnKind::Voice: {
        auto* combo = new QComboBox(parent);
        // The list is held in a local while the combo is filled from it.
        const ChoiceList list = grid_.choices(col);
        for (const ChoiceItem& item : list.items())
            combo->addItem(QString::fromStdString(item.name), QString::fromStdString(item.value));
        combo->setFrame(false);
        return combo;
    }
    case ColumnKind::OutputTime: {
        auto* edit = new QLineEdit(parent);
        // The grid's maximum length for the column caps how many characters can be typed.
        edit->setMaxLength(ProgramGrid::maxLength(col));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFrame(false);
        return edit;
    }
    case ColumnKind::LineNumber:
    case ColumnKind::Picture:
    case ColumnKind::LineTime: break;
    }
    // Line-number, picture and line-time cells get no editor, so nothing opens on them.
    return nullptr;
}

void ProgramGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString value = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const auto item = grid_.choices(index.column()).find(value.toStdString());
        // When the cell's text matches no value, the combo shows no entry (-1).
        combo->setCurrentIndex(item ? static_cast<int>(*item) : -1);
    }
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(value);
}

void ProgramGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)  // nothing chosen: the cell stays
            model->setData(index, combo->currentData(), Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
    }
}

void ProgramGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    // The editor covers the cell rect exactly; with its frame off, it looks like the cell itself.
    editor->setGeometry(option.rect);
}

void ProgramGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The base class draws the background and text first; the picture is then drawn on top.
    QStyledItemDelegate::paint(painter, option, index);
    const auto picture = static_cast<StatePicture>(index.data(ProgramGridModel::PictureRole).toInt());
    const QPixmap& pixmap = gridPicture(picture);
    // A state with no picture leaves the cell as the base class painted it.
    if (pixmap.isNull())
        return;
    // The logical size is used, so a high-DPI pixmap is not drawn at double size: a 32×32 pixmap
    // at ratio 2 fills a 16×16 rect, centred in the cell.
    QRect target(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
    target.moveCenter(option.rect.center());
    painter->drawPixmap(target, pixmap);
}

void ProgramGridDelegate::commitAndMove(QWidget* editor, int rows, int columns) {
    // The order matters: the value is committed, the editor is closed without a hint (so the view
    // does not move by itself), and only then is the move asked for.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    emit moveRequested(rows, columns);
}

bool ProgramGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A combo uses Up and Down to change its choice and a line edit uses Left and Right to
        // move its caret, so each kind moves between cells only on the other pair of arrows.
        const bool list = qobject_cast<QComboBox*>(editor) != nullptr;
        // The keypad flag is masked out, so keypad Enter and keypad arrows count as plain keys;
        // with Shift or Ctrl held, the key falls through.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: commitAndMove(editor, 1, 0); return true;
            case Qt::Key_Up:
                if (!list) {
                    commitAndMove(editor, -1, 0);
                    return true;
                }
                break;
            case Qt::Key_Down:
                if (!list) {
                    commitAndMove(editor, 1, 0);
                    return true;
                }
                break;
            case Qt::Key_Left:
                if (list) {
                    commitAndMove(editor, 0, -1);
                    return true;
                }
                break;
            case Qt::Key_Right:
                if (list) {
                    commitAndMove(editor, 0, 1);
                    return true;
                }
                break;
            default: break;
            }
        }
    }
    // All other keys, such as Tab and Escape, get the base delegate's handling.
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace vexa::gui
