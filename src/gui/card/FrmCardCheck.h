#pragma once
// "カード確認" from the main window: a card (a removable volume or a folder
// that is a mount point) checked against the loaded Project without making a
// card folder first; the card part of the creation window (CardMediaPanel)
// without its write.
#include "core/cardcheck/VolumeService.h"
#include "core/document/Document.h"
#include "core/ui/UserDialogs.h"

#include <QWidget>

class QPushButton;

namespace vexa::gui {

class CardMediaPanel;

class FrmCardCheck : public QWidget {
    Q_OBJECT

public:
    // A window of its own owned by `owner` (the main window). `document`,
    // `dialogs` and `volumes` (the disk service, may be null) outlive it.
    FrmCardCheck(const Document& document, UserDialogs& dialogs, VolumeService* volumes, QWidget* owner);

    CardMediaPanel* cardPanel() const { return cardPanel_; }
    QPushButton* cmdClose() const { return cmdClose_; }

signals:
    // The window has closed.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CardMediaPanel* cardPanel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace vexa::gui
