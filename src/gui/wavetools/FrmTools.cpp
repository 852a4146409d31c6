/*
 * A window with three pages chosen by a tab bar: stereo-to-mono conversion, creation of a silent
 * WAVE, and an ImportPage that runs its own jobs. Conversion and silence check their fields, build
 * a job and run it through startJob on a JobRunOf; its values and captions drive that page's bar
 * and frame title, and onJobFinished reports the end and frees the run. While a job runs, each
 * execute button asks through StopQuestion whether to stop, and closing asks too, closing only
 * after the job ends. The minute and second boxes are filtered key by key and normalised when the
 * user leaves them.
 */
#include "gui/wavetools/FrmTools.h"

#include "core/wavetools/ConversionJob.h"
#include "gui/wavetools/ImportPage.h"
#include "core/wavetools/JobMessages.h"
#include "core/wavetools/SilenceJob.h"
#include "core/wavetools/ToolsFields.h"
#include "core/wavetools/ToolsRunningState.h"
#include "core/wavetools/ToolsValidation.h"
#include "gui/ui/UpDown.h"
#include "gui/ui/WorkAreaFit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace vexa::gui {
namespace {

// The arrows beside the time boxes: a little larger than the settings window's.
constexpr QSize kArrowSize(18, 12);

// The length is passed explicitly, so a string_view with no terminating zero is read correctly.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);  // Return in a box starts nothing
    return b;
}

QLineEdit* box(const char* name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

// A progress frame whose caption appears only once a job reports: its height
// is that of the frame with a caption from the start, so that nothing below
// it moves when the first caption comes.
void reserveCaptionLine(QGroupBox* frame) {
    // The frame is measured with a short caption set; the caption is then cleared and the measured
    // height kept as the minimum.
    frame->setTitle(QString::fromUtf8("0%"));
    const int withCaption = frame->sizeHint().height();
    frame->setTitle({});
    frame->setMinimumHeight(withCaption);
}

QProgressBar* bar(const char* name, QWidget* parent) {
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// A key in a time box, in the terms of its rule.
TimeBoxKey classify(const QKeyEvent* event) {
    // Shortcuts are checked first, so the platform's copy, paste, cut and select-all keys are
    // classed as such before the Ctrl-letter rule below.
    if (event->matches(QKeySequence::Copy))
        return TimeBoxKey::Copy;
    if (event->matches(QKeySequence::Paste))
        return TimeBoxKey::Paste;
    if (event->matches(QKeySequence::Cut))
        return TimeBoxKey::Cut;
    if (event->matches(QKeySequence::SelectAll))
        return TimeBoxKey::SelectAll;
    if (event->key() == Qt::Key_Backspace)
        return TimeBoxKey::Backspace;
    const QString typed = event->text();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // One digit typed without Ctrl counts as a Digit. For example, '7' is a Digit, but Ctrl+7 is
    // not.
    if (!control && typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9')
        return TimeBoxKey::Digit;
    // Ctrl with a letter types a control character (Ctrl+A, Ctrl+Z …).
    if (control && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return TimeBoxKey::OtherCharacter;
    // Any other printable text counts as a character. Keys with no printable text, such as the
    // arrows or Home, are NoCharacter.
    if (!typed.isEmpty() && typed[0].isPrint())
        return TimeBoxKey::OtherCharacter;
    return TimeBoxKey::NoCharacter;
}

// Whether the focus went elsewhere in the window (not to another window or
// a pop-up, after which it comes back).
bool leavesBox(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

// setRunning(false) sets the idle captions and enables the idle-only controls before the window
// first shows.
FrmTools::FrmTools(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName("FrmTools");
    setWindowTitle(QString::fromUtf8("変換ﾂｰﾙ"));
    buildControls();
    setRunning(false);
    KeepInWorkArea(this);
}

FrmTools::~FrmTools() {
    // With no job there is nothing to stop, and no busy cursor was set.
    if (!run_)
        return;
    delete run_;  // asks the job to stop and waits: it goes before the bars it reports to
    // The busy cursor that startJob set is restored here, because onJobFinished will not run for
    // this job.
    QApplication::restoreOverrideCursor();
}

void FrmTools::buildControls() {
    tabStrip_ = new QTabBar(this);
    tabStrip_->setObjectName("TabStrip1");
    tabStrip_->addTab(QString::fromUtf8("WAVE変換"));
    tabStrip_->addTab(QString::fromUtf8("無音WAVE"));
    tabStrip_->setExpanding(false);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildConversionPage());
    pages_->addWidget(buildSilencePage());
    // Tab i shows page i, so the pages are added in the same order as the tabs.
    connect(tabStrip_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    // The import tab runs its own jobs; while one runs, the window stays on it.
    tabStrip_->addTab(QString::fromUtf8("取り込み"));
    importPage_ = new ImportPage(dialogs_, this);
    pages_->addWidget(importPage_);

    cmdExit_ = button("閉じる(&C)", "CmdExit", this);
    connect(cmdExit_, &QPushButton::clicked, this, &FrmTools::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExit_);

    // While the import page runs, the tabs and Close are disabled, which keeps the window on that
    // page.
    connect(importPage_, &ImportPage::runningChanged, this, [this](bool importing) {
        tabStrip_->setEnabled(!importing);
        cmdExit_->setEnabled(!importing);
    });
    // A Yes to closing on the import page closes through QDialog::reject, so reject's question is
    // not asked a second time.
    connect(importPage_, &ImportPage::closeAfterJob, this, [this] { QDialog::reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabStrip_);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
}

QWidget* FrmTools::buildConversionPage() {
    auto* page = new QWidget(this);
    auto* chooseFrame = new QGroupBox(QString::fromUtf8("対象のファイルまたはフォルダを選択してください"), page);
    optConvMode_[0] = new QRadioButton(QString::fromUtf8("ファイル単位で変換する"), chooseFrame);
    optConvMode_[1] = new QRadioButton(QString::fromUtf8("フォルダ単位で変換する"), chooseFrame);
    optConvMode_[0]->setObjectName("OptConvMode_0");
    optConvMode_[1]->setObjectName("OptConvMode_1");
    // File mode is the default. Only the folder button's toggled signal is connected; with two
    // exclusive buttons, it fires on every change of mode.
    optConvMode_[0]->setChecked(true);
    connect(optConvMode_[1], &QRadioButton::toggled, this, &FrmTools::onModeChanged);

    auto* grid = new QGridLayout(chooseFrame);
    grid->addWidget(optConvMode_[0], 0, 0, 1, 3);
    grid->addWidget(optConvMode_[1], 1, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<std::size_t>(i);
        labelConv_[n] = new QLabel(chooseFrame);
        labelConv_[n]->setObjectName(i == 0 ? "LabelConv01_0" : "LabelConv01_1");
        // The boxes' object names are the field names that validation returns, so focusField can
        // find a box by name.
        txtConv_[n] = box(i == 0 ? tools_field::kSource : tools_field::kOutput, chooseFrame);
        txtConv_[n]->setMinimumWidth(320);
        cmdConv_[n] = button("...", i == 0 ? "CmdConv01_0" : "CmdConv01_1", chooseFrame);
        // i picks the box: 0 is the source and 1 is the output.
        connect(cmdConv_[n], &QPushButton::clicked, this, [this, i] { onChooseConversion(i); });
        grid->addWidget(labelConv_[n], 2 + 2 * i, 0, 1, 3);
        grid->addWidget(txtConv_[n], 3 + 2 * i, 0, 1, 2);
        grid->addWidget(cmdConv_[n], 3 + 2 * i, 2);
    }
    // The labels for the default mode are set at once.
    onModeChanged();

    fraConvProgress_ = new QGroupBox(page);
    fraConvProgress_->setObjectName("FraConvProgress");
    prgBar_ = bar("PrgBar", fraConvProgress_);
    (new QVBoxLayout(fraConvProgress_))->addWidget(prgBar_);
    reserveCaptionLine(fraConvProgress_);

    cmdExec_ = button("変換実行", "CmdExec", page);
    connect(cmdExec_, &QPushButton::clicked, this, &FrmTools::onExecConversion);
    auto* execRow = new QHBoxLayout;
    execRow->addStretch(1);
    execRow->addWidget(cmdExec_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QString::fromUtf8("ステレオからモノラルへ変換します。"), page));
    layout->addWidget(chooseFrame);
    layout->addWidget(fraConvProgress_);
    layout->addLayout(execRow);
    layout->addStretch(1);
    return page;
}

QWidget* FrmTools::buildSilencePage() {
    auto* page = new QWidget(this);

    auto* timeFrame = new QGroupBox(QString::fromUtf8("①時間指定"), page);
    txtMM_ = box(tools_field::kMinutes, timeFrame);
    txtSS_ = box(tools_field::kSeconds, timeFrame);
    upDownMM_ = new UpDown(timeFrame, kArrowSize);
    upDownMM_->setObjectName("UpDownMM");
    upDown1_ = new UpDown(timeFrame, kArrowSize);
    upDown1_->setObjectName("UpDown1");
    auto* timeRow = new QHBoxLayout(timeFrame);
    // Each time box holds at most two characters and refuses drops, so its text comes only from
    // keys filtered in eventFilter and from the arrows.
    for (QLineEdit* b : {txtMM_, txtSS_}) {
        b->setMaxLength(2);
        b->setText("00");
        b->setFixedWidth(36);
        b->setAlignment(Qt::AlignRight);
        b->setAcceptDrops(false);
        b->setAttribute(Qt::WA_InputMethodEnabled, false);  // digits come from keys only
        b->installEventFilter(this);
    }
    timeRow->addWidget(txtMM_);
    timeRow->addWidget(upDownMM_);
    timeRow->addWidget(new QLabel(QString::fromUtf8("分"), timeFrame));
    timeRow->addSpacing(12);
    timeRow->addWidget(txtSS_);
    timeRow->addWidget(upDown1_);
    timeRow->addWidget(new QLabel(QString::fromUtf8("秒"), timeFrame));
    timeRow->addStretch(1);
    // Each arrow pair spins its own box.
    connect(upDownMM_, &UpDown::stepped, this, [this](bool up) { spin(true, up ? Spin::Up : Spin::Down); });
    connect(upDown1_, &UpDown::stepped, this, [this](bool up) { spin(false, up ? Spin::Up : Spin::Down); });

    auto* formatFrame = new QGroupBox(QString::fromUtf8("②ＢＩＴ／サンプリングレートの指定"), page);
    cmbSample_ = new QComboBox(formatFrame);
    cmbSample_->setObjectName("CmbSample");
    for (std::string_view choice : kSampleChoices)
        cmbSample_->addItem(qs(choice));
    cmbSample_->setCurrentIndex(kDefaultSampleChoice);
    cmbBit_ = new QComboBox(formatFrame);
    cmbBit_->setObjectName("CmbBit");
    for (std::string_view choice : kBitChoices)
        cmbBit_->addItem(qs(choice));
    cmbBit_->setCurrentIndex(kDefaultBitChoice);
    auto* formatRow = new QHBoxLayout(formatFrame);
    formatRow->addWidget(cmbSample_);
    formatRow->addWidget(cmbBit_);
    formatRow->addStretch(1);

    auto* fileFrame = new QGroupBox(QString::fromUtf8("③作成するファイル名の指定"), page);
    txtSirent_ = box(tools_field::kSilentFile, fileFrame);
    cmdSrt_ = button("...", "CmdSrt", fileFrame);
    connect(cmdSrt_, &QPushButton::clicked, this, &FrmTools::onChooseSilentFile);
    auto* fileRow = new QHBoxLayout(fileFrame);
    fileRow->addWidget(txtSirent_, 1);
    fileRow->addWidget(cmdSrt_);

    fraSilenceProgress_ = new QGroupBox(page);
    fraSilenceProgress_->setObjectName("FraSilenceProgress");
    prgBar2_ = bar("PrgBar2", fraSilenceProgress_);
    (new QVBoxLayout(fraSilenceProgress_))->addWidget(prgBar2_);
    reserveCaptionLine(fraSilenceProgress_);

    cmdSirentExec_ = button("実行", "CmdSirentExec", page);
    connect(cmdSirentExec_, &QPushButton::clicked, this, &FrmTools::onExecSilence);
    auto* execRow = new QHBoxLayout;
    execRow->addStretch(1);
    execRow->addWidget(cmdSirentExec_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(timeFrame);
    layout->addWidget(formatFrame);
    layout->addWidget(fileFrame);
    layout->addWidget(fraSilenceProgress_);
    layout->addLayout(execRow);
    layout->addStretch(1);
    return page;
}

ConversionMode FrmTools::mode() const {
    return optConvMode_[1]->isChecked() ? ConversionMode::Folder : ConversionMode::File;
}

void FrmTools::onModeChanged() {
    const ConversionLabels labels = LabelsFor(mode());
    labelConv_[0]->setText(qs(labels.source));
    labelConv_[1]->setText(qs(labels.output));
    // Changing the mode clears both paths, so paths chosen in one mode are not carried into the
    // other.
    for (QLineEdit* b : txtConv_)
        b->clear();
}

void FrmTools::onChooseConversion(int index) {
    // An empty result leaves the box as it was.
    const std::string path = choosers_.chooseForConversion(mode(), dialogs_);
    if (!path.empty())
        txtConv_[static_cast<std::size_t>(index)]->setText(QString::fromStdString(path));
}

void FrmTools::onChooseSilentFile() {
    const std::string path = choosers_.chooseSilentFile(dialogs_);
    if (!path.empty())
        txtSirent_->setText(QString::fromStdString(path));
}

void FrmTools::spin(bool minutes, Spin direction) {
    // SpinMinutes and SpinSeconds take both boxes and return both, and both are written back.
    const TimeBoxes before{text(txtMM_), text(txtSS_)};
    const TimeBoxes after = minutes ? SpinMinutes(before, direction) : SpinSeconds(before, direction);
    txtMM_->setText(QString::fromStdString(after.minutes));
    txtSS_->setText(QString::fromStdString(after.seconds));
}

bool FrmTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtMM_ || watched == txtSS_) {
        auto* timeBox = static_cast<QLineEdit*>(watched);
        // A key the time-box rule rejects is swallowed and never reaches the box.
        if (event->type() == QEvent::KeyPress && !TimeBoxKeyPasses(classify(static_cast<QKeyEvent*>(event))))
            return true;
        // On leaving for another control in this window, LeaveTimeBox normalises the text against
        // the box's own maximum. Switching to another window or opening a pop-up leaves the text
        // as typed.
        if (event->type() == QEvent::FocusOut && leavesBox(static_cast<QFocusEvent*>(event)))
            timeBox->setText(
                QString::fromStdString(LeaveTimeBox(text(timeBox), timeBox == txtMM_ ? kMinutesMax : kSecondsMax)));
    }
    return QDialog::eventFilter(watched, event);
}

// --- Jobs -------------------------------------------------------------------------

void FrmTools::onExecConversion() {
    // The same button starts a job when idle and asks whether to stop it while one runs;
    // setRunning swaps its caption to match.
    if (running())
        askStop(false);
    else
        startConversion();
}

void FrmTools::onExecSilence() {
    if (running())
        askStop(false);
    else
        startSilence();
}

void FrmTools::startConversion() {
    const std::string source = text(txtConv_[0]);
    const std::string output = text(txtConv_[1]);
    const ConversionMode conversionMode = mode();
    const ToolsValidation checked = conversionMode == ConversionMode::File
                                        ? ValidateFileConversion(source, output, dialogs_)
                                        : ValidateFolderConversion(source, output, dialogs_);
    // A failed check names the field to focus, and no job starts.
    if (!checked.passed) {
        focusField(checked.focus);
        return;
    }
    // Planning can still decline, with an empty result and no field to focus.
    const auto planned = PlanConversion(conversionMode, source, output, dialogs_);
    if (!planned)
        return;
    // The planned job is captured by value, so the worker never reads the page's boxes.
    startJob(
        [job = *planned](Progress& progress) {
            ProgressLink link(progress, job.totalBytes);
            return RunConversion(job, link);
        },
        prgBar_, fraConvProgress_);
}

void FrmTools::startSilence() {
    const std::string minutes = text(txtMM_);
    const std::string seconds = text(txtSS_);
    const std::string output = text(txtSirent_);
    const ToolsValidation checked = ValidateSilence(minutes, seconds, output, dialogs_);
    if (!checked.passed) {
        focusField(checked.focus);
        return;
    }
    // SilenceSeconds is dereferenced only after validation has passed. The format comes from the
    // current text of the two combo boxes.
    const SilenceJob job = SilenceJobFor(output, *SilenceSeconds(minutes, seconds), cmbSample_->currentText().toStdString(),
                                         cmbBit_->currentText().toStdString());
    startJob(
        [job](Progress& progress) {
            ProgressLink link(progress, job.totalBytes());
            return RunSilence(job, link);
        },
        prgBar2_, fraSilenceProgress_);
}

void FrmTools::startJob(JobRunOf<JobResult>::Job job, QProgressBar* progressBar, QGroupBox* frame) {
    // runBar_ records which page's bar is filled at the end.
    progressBar->setValue(0);
    runBar_ = progressBar;
    // Clears the previous job's stop answer before the new job starts.
    stop_.jobStarted();
    run_ = new JobRunOf<JobResult>(std::move(job), this);
    connect(run_, &JobRun::valueChanged, progressBar, &QProgressBar::setValue);
    connect(run_, &JobRun::captionChanged, frame, &QGroupBox::setTitle);
    connect(run_, &JobRun::finished, this, &FrmTools::onJobFinished);
    // The busy cursor set here is restored in onJobFinished, or in the destructor if the window
    // goes first.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    setRunning(true);
    // beforeJob_ is passed on to run on the worker before the job itself.
    run_->start(beforeJob_);
}

void FrmTools::onJobFinished() {
    // While the stop question is open, the end is held back; ask calls this again once the
    // question is answered.
    if (!stop_.endMayBeHandled())  // told once the question is answered
        return;
    // The result is read before deleteLater, which frees the run only after this slot has
    // returned.
    const JobResult result = run_->result();
    run_->deleteLater();  // it is the sender of this call
    run_ = nullptr;
    QApplication::restoreOverrideCursor();
    // Who closed the window during the job asked for the stop and is not
    // told of it again; a failure is always told, and so is a job that had
    // already completed when the stop was asked for.
    const bool completedAnyway = stop_.stopAsked() && result == JobResult::Completed;
    // For example, closing during the job with the job ending Stopped shows nothing, while ending
    // Completed or Failed shows the end. Without a close, the end is always shown.
    if (!stop_.closing() || result == JobResult::Failed || completedAnyway)
        ShowJobEnd(result, stop_.stopAsked(), dialogs_);
    // Some results fill the bar to its maximum; the others leave it where the job last set it.
    if (FillsBarAtEnd(result))
        runBar_->setValue(runBar_->maximum());
    setRunning(false);
    emit jobEnded();
    // After a Yes to closing, the window closes once the report is done, going through
    // QDialog::reject so it is not asked again.
    if (stop_.closing())
        QDialog::reject();
}

// When the job ended during the question, onJobFinished runs after the answer and can then handle
// it.
void FrmTools::askStop(bool thenClose) { stop_.ask(dialogs_, run_, thenClose, [this] { onJobFinished(); }); }

void FrmTools::setImportContext(const std::filesystem::path& configurationFile, const std::string& waveRef,
                                bool stereoAllowed) {
    importPage_->setContext(configurationFile, waveRef, stereoAllowed);
}

void FrmTools::reject() {
    // A running import job takes precedence: the import page asks, and after a Yes it may emit
    // closeAfterJob.
    if (importPage_->running()) {
        importPage_->askStop(true);
        return;
    }
    // When idle, the window closes at once. While a job runs, the question is asked once, and a
    // further close while waiting for the stop does nothing.
    if (!running())
        QDialog::reject();
    else if (!stop_.closing())  // otherwise already waiting for the job to notice the stop
        askStop(true);
}

void FrmTools::setRunning(bool running) {
    // Controls are looked up by name from kIdleOnlyControls, and a name with no matching widget is
    // skipped.
    for (std::string_view name : kIdleOnlyControls)
        if (auto* control = findChild<QWidget*>(qs(name)))
            control->setEnabled(!running);
    cmdExec_->setText(qs(ConvertButtonCaption(running)));
    cmdSirentExec_->setText(qs(SilenceButtonCaption(running)));
}

void FrmTools::focusField(const std::string& field) {
    // An empty field name, or one that matches no box, leaves the focus where it is.
    auto* target = field.empty() ? nullptr : findChild<QLineEdit*>(QString::fromStdString(field));
    if (!target)
        return;
    // The tab whose page holds the box is selected, so the field that failed is in view.
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->widget(i)->isAncestorOf(target))
            tabStrip_->setCurrentIndex(i);
    target->setFocus(Qt::OtherFocusReason);
    // Selecting all lets the user retype the value at once.
    target->selectAll();
}

}  // namespace vexa::gui
