/*
 * Opens a standalone window that holds a CardMediaPanel in check-only mode, so no write button,
 * plus a close button. It searches for cards as soon as it is built, and it refuses to close while
 * a panel job is reading the card.
 */
#include "gui/card/FrmCardCheck.h"

#include "gui/card/CardMediaPanel.h"
#include "gui/ui/WorkAreaFit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexa::gui {

FrmCardCheck::FrmCardCheck(const Document& document, UserDialogs& dialogs, VolumeService* volumes, QWidget* owner)
    : QWidget(owner, Qt::Dialog) {
    setObjectName("FrmCardCheck");
    setWindowTitle(QString::fromUtf8("カード確認"));
    cardPanel_ = new CardMediaPanel(document, dialogs, volumes, this);
    cardPanel_->setCheckOnly();
    cmdClose_ = new QPushButton(QString::fromUtf8("閉じる"), this);
    cmdClose_->setObjectName("CmdClose");
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // Each ended job re-enables the close button.
    connect(cardPanel_, &CardMediaPanel::jobEnded, this, [this] { cmdClose_->setEnabled(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cardPanel_);
    layout->addLayout(buttons);
    cardPanel_->findCards();
    KeepInWorkArea(this);
}

void FrmCardCheck::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window, and the panel its job depends on, alive until the job
    // ends; closed() is emitted only for a close that is actually accepted.
    if (cardPanel_->running()) {
        event->ignore();  // the card is being read; the bar shows how far
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace vexa::gui
