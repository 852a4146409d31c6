#pragma once
// The card part of the control data creation window, shown once a creation
// has completed: the removable cards found (never a fixed disk; said when
// there is none), "カードへ書き込み" (the Card Folder's set written to the
// chosen card's top folder, then checked there), "カード確認" (the card
// checked against the loaded Project), the findings in a list (green when
// clean) and, after a clean check of a removable card, "取り外し". A card
// the disk service does not call removable is named by its folder
// ("フォルダを指定…", a mount point only); a removable one can be made FAT16
// ("カードを初期化（FAT16）", asked twice) and is then mounted and listed
// again. The write, the check, the format and the eject run on a worker
// (JobRun) with the bar and "中止"; the window thread never waits for the card.
#include "core/cardcheck/CardEject.h"
#include "core/cardcheck/CardSetWrite.h"
#include "core/cardcheck/CardVerification.h"
#include "core/cardcheck/VolumeService.h"
#include "core/document/Document.h"
#include "core/ui/UserDialogs.h"

#include <QGroupBox>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vexa::gui {

class JobRun;

class CardMediaPanel : public QGroupBox {
    Q_OBJECT

public:
    // `service` (may be null) is the disk service asked for cards and ejects.
    CardMediaPanel(const Document& document, UserDialogs& dialogs, VolumeService* service, QWidget* parent);
    ~CardMediaPanel() override;

    void setVolumeService(VolumeService* service) { service_ = service; }
    // Without a set to write (the check from the main window): no "カードへ書き込み".
    void setCheckOnly();
    // Shows the panel for the set creation made in `cardFolder` and looks for cards.
    void showFor(const std::filesystem::path& cardFolder);
    // Looks for the removable cards again.
    void findCards();
    bool running() const;

    QComboBox* cmbCard() const { return cmbCard_; }
    QPushButton* cmdChooseFolder() const { return cmdChooseFolder_; }
    QPushButton* cmdFormat() const { return cmdFormat_; }
    QLabel* lblNoCard() const { return lblNoCard_; }
    QPushButton* cmdWrite() const { return cmdWrite_; }
    QPushButton* cmdCheck() const { return cmdCheck_; }
    QPushButton* cmdEject() const { return cmdEject_; }
    QPushButton* cmdStop() const { return cmdStop_; }
    QProgressBar* prgCard() const { return prgCard_; }
    QLabel* lblResult() const { return lblResult_; }
    QTreeWidget* lstFindings() const { return lstFindings_; }

signals:
    // A write, check or eject has ended and what it found is shown.
    void jobEnded();

private:
    // What a job on the worker leaves for the window thread.
    struct Outcome {
        std::optional<CardSetWriteResult> write;
        std::optional<CardVerification> check;
        std::optional<CardEjectResult> eject;
        std::optional<VolumeFormatting> format;
        std::string settled;  // what settling an interrupted write said
        bool busy = false;    // another writer holds the card
    };

    void buildControls();
    const Volume* chosenVolume() const;
    void writeToCard();
    void checkCard();
    void ejectCard();
    void chooseFolder();
    void formatCard();
    void showFormatted(const VolumeFormatting& format);
    void startJob(const std::function<void(Outcome&, Progress&)>& work);
    void onJobFinished();
    void showFindings(const CardVerification& check);
    void updateControls();

    const Document& document_;
    UserDialogs& dialogs_;
    VolumeService* service_ = nullptr;
    std::filesystem::path cardFolder_;
    std::vector<Volume> volumes_;
    std::vector<Volume> chosenFolders_;  // named by the user, listed after the removable ones
    std::string formatLabel_;
    bool canFormat_ = false;  // the disk service runs (it unmounts, formats and mounts)
    Volume jobVolume_;
    std::shared_ptr<Outcome> outcome_;
    std::unique_ptr<JobRun> run_;
    bool ejectOffered_ = false;

    QComboBox* cmbCard_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QPushButton* cmdChooseFolder_ = nullptr;
    QPushButton* cmdFormat_ = nullptr;
    QLabel* lblNoCard_ = nullptr;
    QPushButton* cmdWrite_ = nullptr;
    QPushButton* cmdCheck_ = nullptr;
    QPushButton* cmdEject_ = nullptr;
    QProgressBar* prgCard_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QLabel* lblResult_ = nullptr;
    QTreeWidget* lstFindings_ = nullptr;
};

}  // namespace vexa::gui
