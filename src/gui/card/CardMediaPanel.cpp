/*
 * Lists the cards that can be chosen, runs a write, check, eject or FAT16 format on the chosen one
 * as a JobRun worker job, and shows what came back. Each action copies what it needs (the request,
 * the volume, the service pointer) into a work function, and startJob() hands that function a
 * shared Outcome to fill on the worker. onJobFinished() then reads the Outcome on the window
 * thread in a fixed order: the recovery message, the write failure, the findings, the eject result
 * and the format result. run_ being set is the one "busy" state that every action and
 * updateControls() checks.
 */
#include "gui/card/CardMediaPanel.h"

#include "core/cardcheck/CardFileSystem.h"
#include "core/cardcheck/CardFormat.h"
#include "core/cardcheck/CardTopFolder.h"
#include "core/cardcheck/RemovableVolumes.h"
#include "core/config/Messages.h"
#include "gui/ui/JobRun.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vexa::gui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Each finding's text colour depends on its severity; Note and any other value fall through to the
// shared default after the switch.
QColor colourOf(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return QColor(0xb0, 0x00, 0x20);
    case Severity::Warning:
        return QColor(0x9a, 0x5b, 0x00);
    case Severity::Note:
        break;
    }
    return QColor(0x30, 0x30, 0x30);
}

// Style sheets for lblResult_: the first for a finished, clean result and the second for any
// failure, stop or dirty check.
constexpr const char* kCleanStyle = "color: green; font-weight: bold;";
constexpr const char* kFaultStyle = "color: #b00020; font-weight: bold;";

}  // namespace

// updateControls() runs before any search, so until findCards() fills the list only the find and
// choose-folder buttons are enabled.
CardMediaPanel::CardMediaPanel(const Document& document, UserDialogs& dialogs, VolumeService* service, QWidget* parent)
    : QGroupBox(QString::fromUtf8("カード"), parent), document_(document), dialogs_(dialogs), service_(service) {
    setObjectName("FraCard");
    buildControls();
    updateControls();
}

CardMediaPanel::~CardMediaPanel() = default;  // run_ waits for a running job

// Every widget is parented to the panel, so Qt deletes them along with it; the layouts built at
// the end only place them.
void CardMediaPanel::buildControls() {
    cmbCard_ = new QComboBox(this);
    cmbCard_->setObjectName("CmbCard");
    cmbCard_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbCard_->setMinimumContentsLength(24);
    cmdFind_ = new QPushButton(QString::fromUtf8("再検索"), this);
    cmdFind_->setObjectName("CmdCardFind");
    cmdChooseFolder_ = new QPushButton(QString::fromUtf8("フォルダを指定…"), this);
    cmdChooseFolder_->setObjectName("CmdCardFolder");
    cmdChooseFolder_->setToolTip(QString::fromUtf8("取り外しできるカードとして見つからないカードを、マウントポイント（一番上のフォルダ）で指定します"));
    cmdFormat_ = new QPushButton(QString::fromUtf8("カードを初期化（FAT16）"), this);
    cmdFormat_->setObjectName("CmdCardFormat");
    lblNoCard_ = new QLabel(QString::fromUtf8(kNoRemovableVolume), this);
    lblNoCard_->setObjectName("LblNoCard");
    lblNoCard_->setWordWrap(true);
    cmdWrite_ = new QPushButton(QString::fromUtf8("カードへ書き込み"), this);
    cmdWrite_->setObjectName("CmdCardWrite");
    cmdCheck_ = new QPushButton(QString::fromUtf8("カード確認"), this);
    cmdCheck_->setObjectName("CmdCardCheck");
    cmdEject_ = new QPushButton(QString::fromUtf8("取り外し"), this);
    cmdEject_->setObjectName("CmdEject");
    prgCard_ = new QProgressBar(this);
    prgCard_->setObjectName("PrgCard");
    prgCard_->setRange(0, 100);
    prgCard_->setValue(0);
    cmdStop_ = new QPushButton(QString::fromUtf8("中止"), this);
    cmdStop_->setObjectName("CmdCardStop");
    lblResult_ = new QLabel(this);
    lblResult_->setObjectName("LblCardResult");
    lblResult_->setWordWrap(true);
    lstFindings_ = new QTreeWidget(this);
    lstFindings_->setObjectName("LstFindings");
    lstFindings_->setHeaderLabels({QString::fromUtf8("重要度"), QString::fromUtf8("ファイル"), QString::fromUtf8("内容")});
    lstFindings_->setRootIsDecorated(false);
    lstFindings_->setWordWrap(true);
    lstFindings_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstFindings_->header()->setStretchLastSection(true);
    lstFindings_->setMinimumHeight(90);
    lstFindings_->setMaximumHeight(140);  // scrolls rather than pushing the window off a small screen

    connect(cmdFind_, &QPushButton::clicked, this, &CardMediaPanel::findCards);
    connect(cmdChooseFolder_, &QPushButton::clicked, this, &CardMediaPanel::chooseFolder);
    connect(cmdFormat_, &QPushButton::clicked, this, &CardMediaPanel::formatCard);
    connect(cmdWrite_, &QPushButton::clicked, this, &CardMediaPanel::writeToCard);
    connect(cmdCheck_, &QPushButton::clicked, this, &CardMediaPanel::checkCard);
    connect(cmdEject_, &QPushButton::clicked, this, &CardMediaPanel::ejectCard);
    // Stopping only asks the worker to end; the panel stays busy until finished() arrives and
    // onJobFinished() clears run_.
    connect(cmdStop_, &QPushButton::clicked, this, [this] {
        if (run_)
            run_->requestStop();
    });
    // Any change of the chosen card withdraws the eject offer, because that offer holds only for
    // the volume the last clean check was run on.
    connect(cmbCard_, &QComboBox::currentIndexChanged, this, [this] {
        ejectOffered_ = false;  // offered for the volume that was checked only
        updateControls();
    });

    auto* choice = new QHBoxLayout;
    choice->addWidget(cmbCard_, 1);
    choice->addWidget(cmdFind_);
    choice->addWidget(cmdChooseFolder_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(cmdWrite_);
    actions->addWidget(cmdCheck_);
    actions->addWidget(cmdEject_);
    actions->addWidget(cmdFormat_);
    actions->addWidget(prgCard_, 1);
    actions->addWidget(cmdStop_);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(choice);
    layout->addWidget(lblNoCard_);
    layout->addLayout(actions);
    layout->addWidget(lblResult_);
    layout->addWidget(lstFindings_);
}

void CardMediaPanel::showFor(const std::filesystem::path& cardFolder) {
    cardFolder_ = cardFolder;
    show();
    findCards();
}

// Ignored while a job runs, because the job's Volume pointers and jobVolume_ belong to the current
// list; otherwise the list is rebuilt and every pointer into the old volumes_ becomes invalid.
void CardMediaPanel::findCards() {
    if (running())
        return;
    volumes_ = ListRemovableVolumes(service_);
    // Formatting needs a disk service that is present and reports itself available; the answer is
    // fixed here until the next search.
    canFormat_ = service_ != nullptr && service_->available();
    // Folders the user named are appended after the found volumes, but only when no found volume
    // has the same first mount point. Example: with A found and chosen folders A and B, only B is
    // appended.
    for (const Volume& folder : chosenFolders_)
        if (std::none_of(volumes_.begin(), volumes_.end(),
                         [&](const Volume& v) { return v.mountPoints.front() == folder.mountPoints.front(); }))
            volumes_.push_back(folder);
    // Signals are blocked so that clearing and refilling the combo does not fire
    // currentIndexChanged once per item; the eject offer is reset explicitly below instead.
    cmbCard_->blockSignals(true);
    cmbCard_->clear();
    for (const Volume& volume : volumes_)
        cmbCard_->addItem(qs(VolumeText(volume)));
    cmbCard_->blockSignals(false);
    ejectOffered_ = false;
    lblNoCard_->setVisible(volumes_.empty());
    updateControls();
}

bool CardMediaPanel::running() const { return run_ != nullptr; }

// Yields nullptr for index -1 (empty combo) or any index outside volumes_; the pointer it returns
// is valid only until the next findCards().
const Volume* CardMediaPanel::chosenVolume() const {
    const int index = cmbCard_->currentIndex();
    return index >= 0 && index < static_cast<int>(volumes_.size()) ? &volumes_[static_cast<std::size_t>(index)] : nullptr;
}

// Every action button is off while a job runs, and only 中止 is on; the combo is also off when there
// is no card to choose.
void CardMediaPanel::updateControls() {
    const bool busy = running();
    const bool card = chosenVolume() != nullptr;
    cmbCard_->setEnabled(!busy && card);
    cmdChooseFolder_->setEnabled(!busy);
    // The && chain short-circuits, so chosenVolume() is dereferenced only when a card is chosen.
    cmdFormat_->setEnabled(!busy && card && chosenVolume()->removable && canFormat_);
    cmdFind_->setEnabled(!busy);
    cmdWrite_->setEnabled(!busy && card && !cardFolder_.empty());
    cmdCheck_->setEnabled(!busy && card);
    cmdEject_->setEnabled(!busy && card && ejectOffered_);
    cmdStop_->setEnabled(busy);
}

// The set made in cardFolder_ is written to the card's first mount point, then checked there, all
// in one job; nothing runs without a chosen card or while busy.
void CardMediaPanel::writeToCard() {
    const Volume* volume = chosenVolume();
    if (!volume || running())
        return;
    // The panel offers mounted cards only. A Control File loaded from the
    // card itself is the revision of that card: its set is replaced by the
    // one made from it, so it is not named as a source to keep out.
    CardSetWriteJob write{cardFolder_, volume->mountPoints.front(), document_.project(),
                          document_.configuration().settings, {}};
    VolumeService* service = service_;
    // The job and service pointer are captured by value, so the worker never reads the panel's
    // members or the Document while it runs.
    startJob([write, service](Outcome& outcome, Progress& progress) {
        progress.setCaption("カードへ書き込んでいます");
        CardWriteAndCheck done = WriteAndCheckCard(write, service, progress);
        outcome.write = std::move(done.write);
        outcome.check = std::move(done.check);
    });
}

// The Project and settings are copied into the request on the window thread; the worker may settle
// an interrupted write first, and it reports that message and whether another writer holds the
// card.
void CardMediaPanel::checkCard() {
    const Volume* volume = chosenVolume();
    if (!volume || running())
        return;
    CardVerifyRequest request;
    request.folder = volume->mountPoints.front();
    request.project = document_.project();
    request.settings = document_.configuration().settings;
    VolumeService* service = service_;
    startJob([request, service](Outcome& outcome, Progress& progress) {
        progress.setCaption("カードを確認しています");
        SettledCardCheck run = SettleAndCheckCard(request, service, progress);
        outcome.settled = std::move(run.said);
        outcome.busy = run.busy;
        outcome.check = std::move(run.check);
    });
}

// Runs only after a clean check set ejectOffered_; the Volume is copied so that a later
// findCards() cannot pull it out from under the worker.
void CardMediaPanel::ejectCard() {
    const Volume* volume = chosenVolume();
    if (!volume || running() || !ejectOffered_)
        return;
    const Volume card = *volume;
    VolumeService* service = service_;
    startJob([card, service](Outcome& outcome, Progress& progress) {
        progress.setCaption("カードを取り外しています");
        outcome.eject = EjectCard(card, service);
    });
}

// Clearing cardFolder_ is what keeps cmdWrite_ disabled in updateControls(); hiding the button
// removes it from view as well.
void CardMediaPanel::setCheckOnly() {
    cardFolder_.clear();
    cmdWrite_->hide();
    updateControls();
}

// The folder must be a card's top folder (a mount point); otherwise the reason from
// VolumeAtCardTop is shown with a hint, and nothing is added.
void CardMediaPanel::chooseFolder() {
    if (running())
        return;
    const std::string folder = dialogs_.chooseFolder({});
    if (folder.empty())
        return;
    std::string problem;
    const std::optional<Volume> volume = VolumeAtCardTop(folder, problem);
    if (!volume) {
        dialogs_.showMessage({problem + "\nカードのマウントポイント（取り付けたカードの一番上のフォルダ）を指定してください。",
                              GetMsg(msg::kTitleError), MessageIcon::Warning, MessageButtons::Ok});
        return;
    }
    // A folder with the same mount points chosen earlier is dropped first, so choosing it again
    // leaves one entry instead of two.
    std::erase_if(chosenFolders_, [&](const Volume& v) { return v.mountPoints == volume->mountPoints; });
    chosenFolders_.push_back(*volume);
    findCards();
    // After the rebuild, the new entry is selected by its first mount point; setCurrentIndex fires
    // the combo handler, which withdraws any eject offer.
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].mountPoints.front() == volume->mountPoints.front())
            cmbCard_->setCurrentIndex(static_cast<int>(i));
}

// Two confirmations are needed before anything is erased: a choice with an editable label, then a
// Yes/No that names the label. Any refusal from CardFormatRefusal stops it before either question
// is asked.
void CardMediaPanel::formatCard() {
    const Volume* volume = chosenVolume();
    if (!volume || running() || !canFormat_)
        return;
    const Volume card = *volume;
    const std::string refusal = CardFormatRefusal(card);
    if (!refusal.empty()) {
        dialogs_.showMessage({refusal, GetMsg(msg::kTitleError), MessageIcon::Warning, MessageButtons::Ok});
        return;
    }
    std::string problem;
    const std::string ownLabel = CardLabel(card.label, problem);
    // The label box starts with the card's current label passed through CardLabel; only button 0
    // (初期化する) goes on.
    const ChoiceAnswer first = dialogs_.askChoice({CardFormatWarning(card), GetMsg(msg::kTitleConfirm),
                                                   MessageIcon::Warning, {"初期化する", "キャンセル"}, 1,
                                                   "ラベル（半角 11 文字まで）", ownLabel});
    if (first.button != 0)
        return;
    const std::string label = CardLabel(first.editText, problem);
    if (!problem.empty()) {
        dialogs_.showMessage({problem, GetMsg(msg::kTitleError), MessageIcon::Warning, MessageButtons::Ok});
        return;
    }
    if (dialogs_.showMessage({CardFormatFinalQuestion(card, label), GetMsg(msg::kTitleConfirm), MessageIcon::Warning,
                              MessageButtons::YesNo}) != MessageAnswer::Yes)
        return;
    // The label is kept on the panel because showFormatted() runs after the job and needs it for
    // the result text.
    formatLabel_ = label;
    VolumeService* service = service_;
    startJob([card, label, service](Outcome& outcome, Progress& progress) {
        progress.setCaption("カードを初期化しています");
        outcome.format = service->formatFat16(card, label);
    });
}

// The result text is the success text (only when formatted) followed by any problem on a new line.
// Example: formatted with a problem reported gives both lines.
void CardMediaPanel::showFormatted(const VolumeFormatting& format) {
    std::string text = format.formatted ? CardFormattedText(jobVolume_, formatLabel_, format.mountPoint) : std::string();
    if (!format.problem.empty())
        text += (text.empty() ? "" : "\n") + format.problem;
    // A format counts as whole only when it is formatted and remounted with a mount point;
    // formatted but with no mount point still gets the fault style and an error icon.
    const bool whole = format.formatted && !format.mountPoint.empty();
    lblResult_->setText(qs(text));
    lblResult_->setStyleSheet(whole ? kCleanStyle : kFaultStyle);
    dialogs_.showMessage({text, GetMsg(whole ? msg::kTitleConfirm : msg::kTitleError),
                          whole ? MessageIcon::Information : MessageIcon::Error, MessageButtons::Ok});
    if (!format.formatted)
        return;
    // The card is matched by device rather than mount point, because after the format it may be
    // mounted somewhere new.
    findCards();  // offered for writing where it is mounted now
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].device == jobVolume_.device)
            cmbCard_->setCurrentIndex(static_cast<int>(i));
}

// Precondition: a chosen volume exists, since every caller checks this first. The previous result,
// findings and bar are cleared before the job is created.
void CardMediaPanel::startJob(const std::function<void(Outcome&, Progress&)>& work) {
    jobVolume_ = *chosenVolume();
    ejectOffered_ = false;
    lblResult_->clear();
    lblResult_->setStyleSheet({});
    lstFindings_->clear();
    prgCard_->setValue(0);
    // The Outcome is shared between the panel and the worker's closure, so it outlives whichever
    // of the two lets go first.
    outcome_ = std::make_shared<Outcome>();
    std::shared_ptr<Outcome> outcome = outcome_;
    run_ = std::make_unique<JobRun>();
    // The bar, the caption label and onJobFinished() are connected before start(), so no early
    // signal from the worker is missed.
    connect(run_.get(), &JobRun::valueChanged, prgCard_, &QProgressBar::setValue);
    connect(run_.get(), &JobRun::captionChanged, lblResult_, &QLabel::setText);
    connect(run_.get(), &JobRun::finished, this, &CardMediaPanel::onJobFinished);
    updateControls();
    run_->start([work, outcome](Progress& progress) { work(*outcome, progress); });
}

// run_ is cleared first, so running() is false for everything below, including the findCards()
// calls and updateControls().
void CardMediaPanel::onJobFinished() {
    run_.reset();
    const std::shared_ptr<Outcome> outcome = std::move(outcome_);
    prgCard_->setValue(100);
    // A write's recovery text takes priority over the settling text; busy (another writer) turns
    // it into a warning, which is also kept in the label.
    if (!outcome->settled.empty() || (outcome->write && !outcome->write->recovery.empty())) {
        const std::string text = outcome->write ? outcome->write->recovery : outcome->settled;
        dialogs_.showMessage({text, GetMsg(outcome->busy ? msg::kTitleError : msg::kTitleConfirm),
                              outcome->busy ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok});
        if (outcome->busy) {
            lblResult_->setText(qs(text));
            lblResult_->setStyleSheet(kFaultStyle);
        }
    }
    // A failed write reports the card's state. A stop that left the card untouched stays in the
    // label only; any other failed or stopped write also gets a dialog.
    if (outcome->write && !outcome->write->written()) {
        const CardSetWriteResult& write = *outcome->write;
        const bool stopped = write.outcome == CardSetWriteResult::Outcome::Stopped;
        lblResult_->setText(qs((stopped ? "書き込みを中止しました。" : "書き込めませんでした。") + write.cardState));
        lblResult_->setStyleSheet(kFaultStyle);
        if (!stopped || !write.cardUntouched)
            dialogs_.showMessage({(stopped ? std::string() : write.problem + "\n") + write.cardState,
                                  GetMsg(msg::kTitleError), MessageIcon::Error, MessageButtons::Ok});
    }
    // The sections below run in order, so when several parts of the Outcome are present, the last
    // text written to lblResult_ is the one that stays.
    if (outcome->check)
        showFindings(*outcome->check);
    if (outcome->eject) {
        lblResult_->setText(qs(outcome->eject->text));
        lblResult_->setStyleSheet(outcome->eject->ok ? kCleanStyle : kFaultStyle);
        dialogs_.showMessage({outcome->eject->text, GetMsg(outcome->eject->ok ? msg::kTitleConfirm : msg::kTitleError),
                              outcome->eject->ok ? MessageIcon::Information : MessageIcon::Error, MessageButtons::Ok});
        // When the card was powered off, the list is searched again because the volume is gone.
        if (outcome->eject->powered)
            findCards();  // the card has gone
    }
    if (outcome->format)
        showFormatted(*outcome->format);
    updateControls();
    emit jobEnded();
}

// Findings are listed most severe first, each row coloured by its severity, with the full file and
// text in tooltips for long entries.
void CardMediaPanel::showFindings(const CardVerification& check) {
    for (const CardFinding& finding : OrderedBySeverity(check.findings)) {
        auto* item = new QTreeWidgetItem(lstFindings_, {QString::fromUtf8(SeverityText(finding.severity)), qs(finding.file),
                                                        qs(finding.text)});
        for (int column = 0; column < 3; ++column)
            item->setForeground(column, colourOf(finding.severity));
        item->setToolTip(1, qs(finding.file));
        item->setToolTip(2, qs(finding.text));
    }
    // A long path gives way to 内容: the file column takes at most a third.
    lstFindings_->resizeColumnToContents(1);
    // Example: a viewport 600 wide with file contents needing 350 gives the column 200.
    lstFindings_->setColumnWidth(1, std::min(lstFindings_->columnWidth(1), lstFindings_->viewport()->width() / 3));
    const std::string folder = jobVolume_.mountPoints.front();
    const CardCheckSummary summary = SummariseCheck(check.findings, check.stopped, folder);
    lblResult_->setText(qs(summary.text));
    lblResult_->setStyleSheet(summary.clean ? kCleanStyle : kFaultStyle);
    // The eject offer comes from the check itself; it is reset as soon as the chosen card changes
    // or a new job starts.
    ejectOffered_ = CanEjectAfterCheck(jobVolume_, folder, check.findings, check.stopped);
}

}  // namespace vexa::gui
