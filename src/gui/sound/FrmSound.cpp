/*
 * Builds the project's sound list. Files chosen, picked as a folder or dropped are inspected on a
 * JobRun worker, then handed to RegistrationImport, which may convert some before SoundList
 * registers the checked ones. The table view shows SoundList through SoundListModel, and every
 * change to the list is followed by showList, which refreshes the model, the totals and the row
 * buttons. registering_ blocks the starting buttons, drops and OK from setBusy(true) until
 * finishRegistering. OK checks the comments and writes a changed table to the Document; Cancel
 * first stops any registering, then asks before discarding.
 */
#include "gui/sound/FrmSound.h"

#include "audio/QtAudioOutput.h"
#include "core/config/Messages.h"
#include "gui/sound/FrmPlay.h"
#include "core/sound/InspectForRegistration.h"
#include "core/document/Edits.h"
#include "gui/sound/SoundListModel.h"
#include "core/sound/WaveChoosers.h"
#include "core/sound/WaveInspection.h"
#include "gui/sound/RegistrationImport.h"
#include "gui/ui/JobRun.h"
#include "gui/ui/WorkAreaFit.h"
#include "gui/wavetools/FrmTools.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vexa::gui {
namespace {

// Column widths are kept in twips, so a heading of 1500 twips gives a column of 100 pixels.
constexpr int kTwipsPerPixel = 15;
// The list's minimum height is kListMinimumRows rows. The constructor adds the rows between this
// and kListPreferredRows to the opening size, so the window opens showing 20 rows where the screen
// has room.
constexpr int kListMinimumRows = 6;
constexpr int kListPreferredRows = 20;
// The buttons that act on the current row: 1 deletes it, 3 plays it, and 5 and 6 move it up and
// down. showList enables them only when the list allows row actions and nothing is registering.
constexpr int kRowButtons[] = {1, 3, 5, 6};
// Captions of the eight CmdWave buttons, indexed as cmdWave(i); the buttons at index 0 and 7 open
// the file chooser and the folder chooser.
constexpr const char* kWaveCaptions[] = {"ファイル選択", "削除",     "全削除",   "試聴",
                                        "全試聴",       "上へ移動", "下へ移動", "フォルダ選択"};

// Local files of a drop, in the order the file manager gives them.
std::vector<std::string> droppedFiles(const QMimeData* mime) {
    std::vector<std::string> paths;
    // No mime data, or a drag without URLs, gives an empty list, which every caller treats as
    // nothing to accept.
    if (!mime || !mime->hasUrls())
        return paths;
    // Remote URLs are skipped, so a drag that carries only web links also yields an empty list.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

// The width a cell of `view` needs for the widest card name (8 + 3 wide
// letters), measured as the view's items measure their text, with the grid
// line: NAME keeps at least this in any font.
int widestCardNameWidth(const QTableView& view) {
    int width = 0;
    // Both candidates are measured and the wider is kept, because which letter is widest depends
    // on the font.
    for (const char* name : {"WWWWWWWW.WAV", "MMMMMMMM.WAV"}) {
        // Each option is set up the way the view paints an item that has display text only, so the
        // measured size matches a real cell.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.font = view.font();
        option.fontMetrics = view.fontMetrics();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = QString::fromLatin1(name);
        width = std::max(width, view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width());
    }
    // One more pixel is added for the grid line when the grid shows; for example, a text width of
    // 96 becomes 97.
    return width + (view.showGrid() ? 1 : 0);
}

}  // namespace

// The list is built from the project's sounds, and edits stay in list_ until OK writes them
// through EditSoundTable with `measure`. When `output` is null, an output is made on the first
// play.
FrmSound::FrmSound(Document& document, UserDialogs& dialogs, QWidget* parent, AudioOutput* output,
                   MeasureWave measure)
    : QDialog(parent),
      document_(document),
      dialogs_(dialogs),
      output_(output),
      measure_(std::move(measure)),
      list_(SoundList::FromProject(document.project())),
      inspection_(new JobRun(this)) {
    setObjectName("FrmSound");
    setWindowTitle(QString::fromStdString(GetMsg(msg::kSoundCaption)));
    setModal(true);
    setAcceptDrops(true);
    // buildControls must come before these connects, because progress_ and import_ are created
    // there.
    buildControls();
    connect(inspection_, &JobRun::valueChanged, progress_, &QProgressBar::setValue);
    connect(inspection_, &JobRun::finished, this, &FrmSound::onRegistered);
    // When an import's conversions end, its checks go to finishRegistering. This is the second way
    // there; the first is onRegistered when nothing needs converting.
    connect(import_, &RegistrationImport::finished, this, [this] { finishRegistering(import_->checks()); });
    showList();
    const int rowHeight = fgWave_->verticalHeader()->defaultSectionSize();
    // minimumSizeHint holds 6 rows of the list, and 14 more row heights are added. With 30-pixel
    // rows, for example, the window opens 420 pixels taller.
    resize(minimumSizeHint() + QSize(0, (kListPreferredRows - kListMinimumRows) * rowHeight));
    KeepInWorkArea(this);  // held to the work area, frame included
}

FrmSound::~FrmSound() {
    // The wait means the worker's lambda, which writes inspected_ through this, never runs after
    // the window is gone.
    inspection_->stopAndWait();  // the worker reads files only; it ends after the file at hand
}

void FrmSound::buildControls() {
    model_ = new SoundListModel(list_, this);
    fgWave_ = new QTableView(this);
    fgWave_->setObjectName("FgWave");
    fgWave_->setModel(model_);
    fgWave_->verticalHeader()->hide();
    // No selection is kept. The current index alone marks the chosen cell, and onCurrentChanged
    // passes it on to SoundList.
    fgWave_->setSelectionMode(QAbstractItemView::NoSelection);
    // Any key, Japanese input included, starts an edit of a comment cell.
    fgWave_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fgWave_->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The filter on the viewport lets files dropped on the list be registered; see eventFilter.
    fgWave_->viewport()->installEventFilter(this);
    const auto& headings = SoundColumnHeadings();
    int width = 0;
    for (int c = 0; c < SoundListModel::kShownColumns; ++c) {
        // Each shown column's width comes from its heading. The NAME column is widened to at least
        // the widest card name so that such names fit in any font.
        int columnWidth = headings[static_cast<std::size_t>(c)].widthTwips / kTwipsPerPixel;
        if (c == soundcol::kName)
            columnWidth = std::max(columnWidth, widestCardNameWidth(*fgWave_));
        fgWave_->setColumnWidth(c, columnWidth);
        width += fgWave_->columnWidth(c);
    }
    // The list scrolls: the window fits a small screen, and shows 20 rows
    // where there is room (see the end of the constructor).
    fgWave_->setMinimumSize(width + 24, kListMinimumRows * fgWave_->verticalHeader()->defaultSectionSize());
    // Moves of the current cell drive SoundList's selection. placeCurrent sets placing_ so that
    // moves made by the code are not taken as clicks.
    connect(fgWave_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });

    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kWaveCaptions[i]), this);
        button->setObjectName(QStringLiteral("CmdWave%1").arg(i));
        cmdWave_[static_cast<std::size_t>(i)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // Both choosers start from the wave folder kept in the settings. An empty choice does nothing,
    // because registerChosen returns on it.
    connect(cmdWave(0), &QPushButton::clicked, this,
            [this] { registerChosen(ChooseWaveFiles(dialogs_, document_.configuration().settings.waveRef)); });
    connect(cmdWave(7), &QPushButton::clicked, this,
            [this] { registerChosen(ChooseWaveFolder(dialogs_, document_.configuration().settings.waveRef)); });
    // showList runs only when deleteCurrent reports that the list changed.
    connect(cmdWave(1), &QPushButton::clicked, this, [this] {
        if (list_.deleteCurrent(dialogs_))
            showList();
    });
    // After everything is deleted, the cursor is cleared first so that no current index points
    // into the emptied model.
    connect(cmdWave(2), &QPushButton::clicked, this, [this] {
        if (list_.deleteAll(dialogs_)) {
            placeCurrent(0, 0);
            showList();
        }
    });
    connect(cmdWave(3), &QPushButton::clicked, this, [this] { play(list_.playCurrent()); });
    connect(cmdWave(4), &QPushButton::clicked, this, [this] { play(list_.playAll()); });
    // A move keeps the cursor on the moved row, whose new number is read back from the list, in
    // the same column.
    for (int i : {5, 6}) {
        connect(cmdWave(i), &QPushButton::clicked, this, [this, i] {
            if (i == 5 ? list_.moveUp() : list_.moveDown()) {
                placeCurrent(list_.currentRow(), fgWave_->currentIndex().column());
                showList();
            }
        });
    }

    // The bar and the stop button show only while registering, under setBusy.
    progress_ = new QProgressBar(this);
    progress_->setObjectName("PrgRegister");
    progress_->setRange(0, 100);
    progress_->hide();
    cmdStopRegistering_ = new QPushButton(QString::fromUtf8("中止"), this);
    cmdStopRegistering_->setObjectName("CmdStopRegister");
    cmdStopRegistering_->hide();
    // Stop is asked of both stages; whichever one is running reads the request at its next step.
    connect(cmdStopRegistering_, &QPushButton::clicked, this, [this] {
        inspection_->requestStop();
        import_->requestStop();
    });
    // import_ is created after progress_, the bar it reports to.
    import_ = new RegistrationImport(dialogs_, progress_, this);

    lblTime_ = new QLabel(this);
    lblTime_->setObjectName("LblTotalTime");
    lblSize_ = new QLabel(this);
    lblSize_->setObjectName("LblTotalSize");
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QString::fromUtf8("積算時間 ："), this));
    totals->addWidget(lblTime_);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(QString::fromUtf8("積算容量 ："), this));
    totals->addWidget(lblSize_);
    totals->addStretch(1);
    totals->addWidget(progress_);
    totals->addWidget(cmdStopRegistering_);

    auto* listArea = new QHBoxLayout;
    listArea->addWidget(fgWave_, 1);
    listArea->addLayout(buttons);
    auto* frame = new QGroupBox(QString::fromUtf8("使用するSoundデータ（WAVEファイル）を登録します"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(listArea);
    frameLayout->addLayout(totals);

    auto* tools = new QGroupBox(QString::fromUtf8("Wave変換"), this);
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->addWidget(new QLabel(QString::fromUtf8("ステレオ/モノラル変換、無音データの作成等"), tools));
    cmdTool_ = new QPushButton(QString::fromUtf8("変換ﾂｰﾙ"), tools);
    cmdTool_->setObjectName("CmdTool");
    // The tools window gets the import settings file, the wave folder and the stereo setting, so
    // its import tab works with this project's settings.
    connect(cmdTool_, &QPushButton::clicked, this, [this] {
        FrmTools window(dialogs_, this);
        window.setImportContext(importSettingsFile_, document_.configuration().settings.waveRef,
                                document_.configuration().settings.stereoAllowed());
        window.exec();
    });
    toolsLayout->addWidget(cmdTool_);

    cmdOk_ = new QPushButton(QString::fromUtf8("OK"), this);
    cmdOk_->setObjectName("CmdOk");
    cmdCancel_ = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName("CmdCancel");
    connect(cmdOk_, &QPushButton::clicked, this, &FrmSound::onOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmSound::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tools, 1);
    bottom->addWidget(cmdOk_, 0, Qt::AlignBottom);
    bottom->addWidget(cmdCancel_, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
}

// Shows list_ as it is now. Called after each change so the model, the totals and the row buttons
// never lag behind the list; the row buttons also stay off while registering.
void FrmSound::showList() {
    model_->refresh();
    lblTime_->setText(QString::fromStdString(list_.timeDisplay()));
    lblSize_->setText(QString::fromStdString(list_.sizeDisplay()));
    for (int i : kRowButtons)
        cmdWave(i)->setEnabled(list_.rowButtonsEnabled() && !registering());
}

void FrmSound::onCurrentChanged(const QModelIndex& current) {
    // Moves made by placeCurrent and a cleared cursor are ignored, so only a move by the user
    // selects a cell.
    if (placing_ || !current.isValid())
        return;
    // selectCell returns whether the cell is a comment to edit. That edit is opened queued, so it
    // starts only after this handler and showList's refresh have returned.
    const bool editComment = list_.selectCell(SoundListModel::listRow(current), current.column());
    showList();
    if (editComment)
        QMetaObject::invokeMethod(
            this, [this, current] { fgWave_->edit(current); }, Qt::QueuedConnection);
}

// Moves the view's cursor without it counting as a selection; row 0 is none.
void FrmSound::placeCurrent(int row, int col) {
    // Rows here count from 1, as SoundList counts them, while model rows count from 0, so row 3 is
    // model row 2.
    placing_ = true;
    // Row 0 or less clears the current index. Otherwise NoUpdate moves the cursor without
    // selecting anything, and placing_ keeps onCurrentChanged out of it.
    if (row < 1)
        fgWave_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    else {
        const QModelIndex index = model_->index(row - 1, std::max(col, 0));
        fgWave_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        fgWave_->scrollTo(index);
    }
    placing_ = false;
}

void FrmSound::clearSelection() {
    placeCurrent(0, 0);  // leaving the cell commits an open comment editor
    // The list's own selection is cleared afterwards, and showList then updates the row buttons to
    // match.
    list_.clearSelection();
    showList();
}

void FrmSound::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list would take the focus and make row 1 current: the window opens
    // with no row selected, so a button has it.
    cmdWave(0)->setFocus(Qt::OtherFocusReason);
}

// --- Registering ----------------------------------------------------------------

void FrmSound::registerChosen(const std::vector<std::string>& paths) {
    // Nothing happens for an empty choice or while a registering is under way.
    if (paths.empty() || registering())
        return;
    // Clearing the selection first commits an open comment edit before setBusy disables the list.
    clearSelection();
    // The new wave folder is written into a copy of the configuration, which is then set back
    // whole, so the next chooser starts where these files were.
    Configuration configuration = document_.configuration();
    configuration.settings.waveRef = WaveRefAfter(paths);  // kept in memory; saved with the settings
    document_.setConfiguration(configuration);
    // setBusy comes before start, so the buttons are already off when the worker begins.
    setBusy(true);
    const bool stereo = configuration.settings.stereoAllowed();
    // The worker only inspects the files. It writes inspected_, which onRegistered reads on the
    // user-interface thread after finished() arrives.
    inspection_->start([paths, stereo, this](Progress& progress) {
        inspected_ = import_->inspect(paths, stereo, progress);
    });
}

void FrmSound::onRegistered() {
    if (!registering_)
        return;  // listed already (the window was closed while it ran)
    // Files import can fix are asked about; their conversions keep the
    // window busy, with its bar and stop button, until finishRegistering.
    TakenNames taken;
    // The names already in the list, rows 1 to count, are passed as taken so that imported files
    // are kept clear of them.
    for (int row = 1; row <= list_.count(); ++row)
        taken.add(list_.entry(row).fileName);
    // When begin returns true, the import goes on with conversions, and its finished signal later
    // reaches finishRegistering through the constructor's connect.
    if (import_->begin(std::move(inspected_), taken, document_.configuration().settings, importSettingsFile_,
                       !closing_))
        return;
    // With nothing to convert, the checks are registered at once.
    finishRegistering(import_->checks());
}

void FrmSound::finishRegistering(const ChecksToRegister& checks) {
    setBusy(false);
    // setBusy(false) comes first, so registering() is already false when the list is shown. A
    // currentRow of 0 leaves the cursor where it is.
    const RegistrationResult result = list_.registerChecked(checks.checks, dialogs_, checks.complete);
    if (result.currentRow > 0)
        placeCurrent(result.currentRow, 0);
    showList();
}

void FrmSound::setBusy(bool busy) {
    registering_ = busy;
    // Each setBusy(true) is matched by one setBusy(false), which keeps the override-cursor stack
    // balanced.
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    progress_->setValue(0);
    progress_->setVisible(busy);
    cmdStopRegistering_->setVisible(busy);
    // Buttons 0, 2, 4 and 7 start a registering or act on the whole list; the row buttons follow
    // through showList.
    for (int i : {0, 2, 4, 7})
        cmdWave(i)->setEnabled(!busy);
    cmdOk_->setEnabled(!busy);
    fgWave_->setEnabled(!busy);
    showList();
}

void FrmSound::stopRegistering() {
    if (!registering())
        return;
    // The inspection is asked to stop in both cases below.
    inspection_->requestStop();
    // While converting, only the import is waited for. Its finished signal leads to
    // finishRegistering.
    if (import_->running()) {
        import_->stopAndWait();  // what was converted is listed
        return;
    }
    // closing_ is set only around this call, so begin is given false here. The queued finished()
    // that comes later then finds registering_ already cleared and returns.
    inspection_->stopAndWait();
    closing_ = true;
    onRegistered();  // what was checked is listed; the window may still stay open
    closing_ = false;
}

void FrmSound::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry local files are accepted, and only while no registering is under way.
    if (!droppedFiles(event->mimeData()).empty() && !registering())
        event->acceptProposedAction();
}

void FrmSound::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = droppedFiles(event->mimeData());
    // A drop without local files is left unaccepted.
    if (paths.empty())
        return;
    event->acceptProposedAction();
    registerChosen(paths);
}

bool FrmSound::eventFilter(QObject* watched, QEvent* event) {
    // Drops on the list reach the window: the view itself takes none.
    if (watched == fgWave_->viewport()) {
        // DragMove has to be accepted as well, or the drop would be refused as the pointer moves
        // over the list.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // In Qt a drag-enter event is a drag-move event, so one cast serves both.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!droppedFiles(drag->mimeData()).empty() && !registering()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            // The drop is handled as a drop on the window and consumed, so the view does nothing
            // more with it.
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Playing, OK and closing ------------------------------------------------------

void FrmSound::play(const std::optional<PlayRequest>& request) {
    // A request is only present when the list has something to play.
    if (!request)
        return;
    // An audio output is made on first use only when none was given, and this window owns it.
    if (!output_) {
        ownOutput_ = std::make_unique<audio::QtAudioOutput>();
        output_ = ownOutput_.get();
    }
    // The player gets the rows as they are now, rows 1 to count.
    std::vector<SoundEntry> rows;
    for (int r = 1; r <= list_.count(); ++r)
        rows.push_back(list_.entry(r));
    FrmPlay window(std::move(rows), *request, *output_, this);
    window.exec();
}

void FrmSound::onOk() {
    clearSelection();
    // A refused comment is shown, and its cell is opened for editing while the window stays open.
    // refusal->row counts from 1, so it becomes model row row - 1.
    if (const CheckResult refusal = list_.checkComments()) {
        ShowRefusal(dialogs_, *refusal);
        const QModelIndex cell = model_->index(refusal->row - 1, refusal->col);
        fgWave_->setCurrentIndex(cell);
        fgWave_->edit(cell);
        return;
    }
    // The table is written to the Document only when it changed, under a busy cursor.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (list_.tableChanged())
        EditSoundTable(document_, list_.soundTable(), true, measure_);
    QApplication::restoreOverrideCursor();
    QDialog::accept();
}

void FrmSound::reject() {
    // Stopping first lists what was already registered, so the discard question covers those rows
    // too.
    stopRegistering();
    // A No to the question keeps the window open.
    if (!list_.confirmDiscard(dialogs_))
        return;
    // clearSelection commits any open comment editor before the dialog closes.
    clearSelection();
    QDialog::reject();
}

}  // namespace vexa::gui
