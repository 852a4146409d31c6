/*
 * Builds the editor's main window: toolbar, sheet tabs, header and memo controls, line-command
 * buttons, the program grid and a status bar. It stays in step with the shared Document through
 * one change listener subscribed in the constructor. Commands first push any open cell or memo
 * edit into the Document with storeSheet and then act on the Document. Their results reach the
 * screen through onDocumentChanged, which lays the grid out again or refreshes the header.
 * shownSettings_ keeps the settings last laid out, so showSettingsChange can tell when the Line
 * Count or sheet mode moved. The print and card windows are held in pointers, disable the main
 * window while open and clear their pointer when closed.
 */
#include "gui/app/FrmMain.h"

#include "core/app/EditorProject.h"
#include "core/app/MainWindowQuestions.h"
#include "core/app/MainWindowSize.h"
#include "gui/app/TestRunHost.h"
#include "gui/app/ToolbarIcons.h"
#include "gui/card/FrmCardCheck.h"
#include "gui/card/FrmCardMake.h"
#include "udisks/UDisks2Service.h"
#include "core/config/Messages.h"
#include "core/settings/SettingsOk.h"
#include "core/ui/Refusal.h"
#include "gui/editor/FgMemo.h"
#include "gui/editor/FgProgramView.h"
#include "gui/editor/ProgramTableView.h"
#include "core/editor/SheetHeaderControls.h"
#include "gui/editor/SheetHeaderFrame.h"
#include "gui/print/FrmPrint.h"
#include "gui/week/FrmWeek.h"
#include "gui/settings/FrmSeting.h"
#include "gui/sound/FrmSound.h"
#include "gui/editor/FrmCopy.h"
#include "gui/ui/QtUserDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vexa::gui {
namespace {

// Number of tabs built. An undone or redone step on a sheet at or beyond this count does not
// switch tabs.
constexpr int kSheetTabs = 8;

// ToolbarKey values index actions_ directly.
int actionIndex(ToolbarKey key) { return static_cast<int>(key); }

bool isSheetIndex(int sheet) { return sheet >= 0 && sheet < kSheetSlots; }

}  // namespace

FrmMain::FrmMain(ProgramPaths paths, Document& document, UserDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), paths_(std::move(paths)), document_(document) {
    setObjectName("FrmMain");
    // Dialogs passed in stay the caller's. Otherwise the window makes and owns its own Qt dialogs.
    if (dialogs) {
        dialogs_ = dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtUserDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    // Order matters here. The toolbar, central area and status bar create the widgets that the
    // undo actions, the grid menu, the test host and connectSheetControls use. The Document is
    // subscribed only after the first layout.
    buildToolbar();
    buildCentralArea();
    buildStatusBar();
    buildUndoActions();
    buildGridMenu();
    testHost_ = new TestRunHost(*this, *fgProgram_, *lblState_, *dialogs_);
    connectSheetControls();
    placeOnScreen();
    lblAttention_->setText(QString::fromStdString(GetMsg(msg::kAttention)));
    applySheetMode();
    // The settings this first layout uses become the baseline that showSettingsChange compares
    // against.
    shownSettings_ = configuration().settings;
    setCommandState(CommandState::Idle);
    setupGrid(true);
    showSheet(currentSheet_);
    documentListener_ = document_.subscribe([this](const DocumentChange& change) { onDocumentChanged(change); });
    updateUndoActions();
}

FrmMain::~FrmMain() {
    delete testHost_;  // the sound stops with the window
    // before the Document listeners they hold go
    delete cardMake_;
    delete cardCheck_;
    delete printWindow_;
    delete weekWindow_;
    document_.unsubscribe(documentListener_);
}

void FrmMain::buildUndoActions() {
    undoAction_ = new QAction(QString::fromUtf8("元に戻す"), this);
    undoAction_->setObjectName("UndoAction");
    undoAction_->setShortcuts(QKeySequence::Undo);
    redoAction_ = new QAction(QString::fromUtf8("やり直し"), this);
    redoAction_->setObjectName("RedoAction");
    // Starts from the platform's redo keys and adds Ctrl+Shift+Z and Ctrl+Y only where they are
    // missing, so that no sequence is registered twice.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    redoAction_->setShortcuts(redoKeys);
    connect(undoAction_, &QAction::triggered, this, &FrmMain::undo);
    connect(redoAction_, &QAction::triggered, this, &FrmMain::redo);
    // Window-wide keys; the grid offers both in its context menu too.
    addAction(undoAction_);
    addAction(redoAction_);
}

void FrmMain::buildGridMenu() {
    // The grid's context menu: undo and redo, then the line commands under
    // their buttons' captions. Their keys work while the grid or one of its
    // editors has the focus.
    QWidget* table = fgProgram_->table();
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    table->addAction(undoAction_);
    table->addAction(redoAction_);
    auto separator = [table] {
        auto* line = new QAction(table);
        line->setSeparator(true);
        table->addAction(line);
    };
    // Each listed line command gets an action that mirrors its button, with a separator before
    // MoveUp and before BatchFill.
    for (int index : kGridMenuLineCommands) {
        if (index == linecmd::kMoveUp || index == linecmd::kBatchFill)
            separator();
        QPushButton* button = lineCommand(index);
        auto* action = new QAction(button->text(), table);
        action->setObjectName(QStringLiteral("GridMenuCommand%1").arg(index));
        const std::string_view key = LineCommandShortcut(index);
        if (!key.empty()) {
            action->setShortcut(QKeySequence::fromString(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                                         QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The button's tool tip shows the key in the platform's own notation.
            button->setToolTip(button->text() + QStringLiteral(" (") +
                               action->shortcut().toString(QKeySequence::NativeText) + u')');
        }
        // The action starts with the button's state, and setLineCommandEnabled keeps the two in
        // step from then on.
        action->setEnabled(button->isEnabled());
        connect(action, &QAction::triggered, fgProgram_, [this, index] { fgProgram_->runLineCommand(index); });
        table->addAction(action);
        lineActions_[static_cast<std::size_t>(index)] = action;
    }
}

void FrmMain::setLineCommandEnabled(int index, bool enabled) {
    if (QPushButton* button = lineCommand(index))
        button->setEnabled(enabled);
    if (QAction* action = lineCommandAction(index))
        action->setEnabled(enabled);
}

void FrmMain::updateUndoActions() {
    // Undo and redo stay off during a test run, whatever the Document holds.
    const bool idle = !testRunning_;
    undoAction_->setEnabled(idle && document_.canUndo());
    redoAction_->setEnabled(idle && document_.canRedo());
    undoAction_->setToolTip(QString::fromStdString(document_.undoText()));
    redoAction_->setToolTip(QString::fromStdString(document_.redoText()));
}

void FrmMain::undo() {
    storeSheet();  // an open editor's text becomes a step first, and goes back
    document_.undo();
}

void FrmMain::redo() {
    storeSheet();
    document_.redo();
}

void FrmMain::onDocumentChanged(const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    // Exactly one refresh is chosen per change, in this order. A settings change or a Replaced
    // project re-lays the grid, unless showSettingsChange already did. An undone or redone step on
    // another sheet in multi-sheet mode switches the tab. A change to all parts redraws the
    // current sheet. A header change on the current sheet refreshes only its header.
    if (change.settings) {
        // The clearing for a new sheet mode or Line Count, done or taken back:
        // the window and the Configuration File follow the settings.
        if (change.kind != Kind::Applied)
            writeSettingsBack();
        if (!showSettingsChange()) {
            setupGrid(true);
            showSheet(currentSheet_);
        }
    } else if (change.kind == Kind::Replaced) {
        // New or Load (a Load may have switched the sheet mode first): laid out once.
        if (!showSettingsChange()) {
            setupGrid(true);
            showSheet(currentSheet_);
        }
    } else if ((change.kind == Kind::Undone || change.kind == Kind::Redone) && change.sheet >= 0 &&
               change.sheet < kSheetTabs && change.sheet != currentSheet_ &&
               configuration().settings.multiSheet()) {
        // Changing the tab runs onTabChanged, which shows that sheet.
        tabStrip_->setCurrentIndex(change.sheet);  // the user sees the step; the tab shows the sheet
    } else if (change.parts.all()) {
        showSheet(currentSheet_);
    } else if (change.parts.headerOf(currentSheet_)) {
        showHeader();  // the grid redraws its own lines
    }
    // Runs after every change, so the enabled states and tool tips follow the newest step.
    updateUndoActions();
}

void FrmMain::buildToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    // With its toggle action disabled, the toolbar cannot be hidden from the window's context
    // menu.
    toolbar_->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, toolbar_);

    for (const auto& item : ToolbarItems()) {
        if (item.separator) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = toolbar_->addAction(toolbarIcon(item.key), QString::fromUtf8(item.caption));
        action->setObjectName(item.keyText);
        action->setData(QString::fromLatin1(item.keyText));
        const ToolbarKey key = item.key;
        connect(action, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
        // Separators get no action, so actions_ holds entries only for the keys that ToolbarItems
        // lists.
        actions_[actionIndex(key)] = action;
    }
    // Beside the CARD key: checking a card needs no new card folder.
    cardCheckAction_ = new QAction(style()->standardIcon(QStyle::SP_DriveFDIcon), QString::fromUtf8("カード確認"), this);
    // The check key is inserted just before the Print key.
    toolbar_->insertAction(toolbarAction(ToolbarKey::Print), cardCheckAction_);
    cardCheckAction_->setObjectName("CardCheck");
    cardCheckAction_->setToolTip(QString::fromUtf8("カードを読み込み中のデータと照合します"));
    connect(cardCheckAction_, &QAction::triggered, this, &FrmMain::openCardCheck);
}

void FrmMain::buildCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);

    tabStrip_ = new QTabBar(central);
    tabStrip_->setObjectName("TabStrip");
    tabStrip_->setExpanding(false);
    // Captions are zero-padded, 01 to 08, and a tab's index is its sheet index.
    for (int i = 1; i <= kSheetTabs; ++i)
        tabStrip_->addTab(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    connect(tabStrip_, &QTabBar::currentChanged, this, &FrmMain::onTabChanged);
    tabStrip_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* weekAction = new QAction(QStringLiteral("週間表示..."), tabStrip_);
    weekAction->setObjectName("TabWeek");
    connect(weekAction, &QAction::triggered, this, [this] { runToolbarKey(ToolbarKey::Week); });
    tabStrip_->addAction(weekAction);
    layout->addWidget(tabStrip_);

    frmSetting_ = new SheetHeaderFrame(central);
    layout->addWidget(frmSetting_);

    fgMemo_ = new FgMemo(central);
    layout->addWidget(fgMemo_, 0, Qt::AlignLeft);

    layout->addWidget(buildAttentionFrame(central));
    layout->addWidget(buildLineCommandFrame(central));

    // The grid is made after the line-command buttons. buildGridMenu later reads those buttons'
    // captions.
    fgProgram_ = new FgProgramView(document_, paths_.elementPatternFile, *dialogs_, central);
    layout->addWidget(fgProgram_, 1);

    setCentralWidget(central);
}

QWidget* FrmMain::buildAttentionFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("FrmAttention");
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 0, 2, 0);
    lblAttention_ = new QLabel(frame);
    lblAttention_->setObjectName("LblAttention");
    lblAttention_->setStyleSheet("color: #b00000;");
    lblState_ = new QLabel(frame);
    lblState_->setObjectName("LblState");
    layout->addWidget(lblAttention_);
    layout->addStretch(1);
    layout->addWidget(lblState_);
    return frame;
}

QWidget* FrmMain::buildLineCommandFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("FrmTool");
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int index = 0; index < kLineCommandSlots; ++index) {
        const std::string_view caption = LineCommandCaption(index);
        if (caption.empty())
            continue;  // there is no button 6
        auto* button = new QPushButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), frame);
        button->setObjectName(QStringLiteral("Command%1").arg(index));
        button->setFocusPolicy(Qt::TabFocus);
        commands_[static_cast<std::size_t>(index)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return frame;
}

void FrmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    statusPanel1_ = new QLabel(bar);
    statusPanel1_->setObjectName("StatusBar1Panel1");
    statusPanel1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar->addWidget(statusPanel1_, 1);
}

void FrmMain::placeOnScreen() {
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect area = where->availableGeometry();
    // The frame is known once the window system has framed the window.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Margins are the differences between the framed and the inner rectangle; for example, a
    // 30-pixel title bar gives a top margin of 30.
    const FrameMargins frame{inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom()};
    // The screen's free area is passed as edges, with right as left plus width, and
    // MainWindowInnerGeometry picks the inner rectangle from it and the margins.
    const WindowGeometry g = MainWindowInnerGeometry(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, frame);
    setGeometry(g.x, g.y, g.width, g.height);
}

void FrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placedWithFrame_)
        return;
    placedWithFrame_ = true;
    // Again once the frame's size is known (at once offscreen, a little later
    // under a window manager), so that the title bar and the status bar fit.
    for (int delay : {0, 300})
        QTimer::singleShot(delay, this, [this] {
            // The window is placed again only when the frame differs from the one last placed, so
            // the later timer does nothing if the earlier one already saw the final frame.
            if (frameGeometry() != lastPlacedFrame_) {
                placeOnScreen();
                lastPlacedFrame_ = frameGeometry();
            }
        });
}

QAction* FrmMain::toolbarAction(ToolbarKey key) const { return actions_[actionIndex(key)]; }

QPushButton* FrmMain::lineCommand(int index) const {
    // An out-of-range index gives null, which setLineCommandEnabled skips.
    return index >= 0 && index < static_cast<int>(commands_.size()) ? commands_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

QAction* FrmMain::lineCommandAction(int index) const {
    return index >= 0 && index < static_cast<int>(lineActions_.size())
               ? lineActions_[static_cast<std::size_t>(index)]
               : nullptr;
}

void FrmMain::applySheetMode() {
    // The tab strip, memo and header frame are shown only when SheetModeViewFor asks for sheet
    // controls.
    const SheetModeView view = SheetModeViewFor(configuration().settings.multiSheet());
    applyToolbarState();
    tabStrip_->setVisible(view.sheetControls);
    fgMemo_->setVisible(view.sheetControls);
    frmSetting_->setVisible(view.sheetControls);
}

void FrmMain::applyToolbarState() {
    const bool multiSheet = configuration().settings.multiSheet();
    for (const auto& item : ToolbarItems()) {
        if (item.separator)
            continue;
        // Each key's visibility, enabled state, caption and tool tip come from one rule, given the
        // sheet mode and whether a test runs. An empty tool tip falls back to the caption.
        const ToolbarButtonState state = ToolbarButtonStateFor(item.key, multiSheet, testRunning_);
        QAction* action = toolbarAction(item.key);
        action->setVisible(state.visible);
        action->setEnabled(state.enabled);
        action->setText(QString::fromStdString(state.caption));
        action->setToolTip(state.toolTip.empty() ? action->text() : QString::fromStdString(state.toolTip));
    }
    // During a test the Sim key shows the stop icon, because the same key goes to startOrStopTest.
    toolbarAction(ToolbarKey::Sim)
        ->setIcon(testRunning_ ? stopTestIcon() : toolbarIcon(ToolbarKey::Sim));
    cardCheckAction_->setEnabled(!testRunning_);
}

void FrmMain::setTestRunning(bool running) {
    testRunning_ = running;
    applyToolbarState();
    tabStrip_->setEnabled(!running);
    fgMemo_->setEnabled(!running);
    frmSetting_->setEnabled(!running);
    // Only BatchFill and ClearSheet are switched here. The other line commands keep what
    // setCommandState last gave them.
    for (int index : {linecmd::kBatchFill, linecmd::kClearSheet})
        setLineCommandEnabled(index, !running);
    fgProgram_->setTestRunning(running);
    lblAttention_->setVisible(!running);
    updateUndoActions();
}

void FrmMain::connectSheetControls() {
    for (int index : {linecmd::kMoveUp, linecmd::kMoveDown, linecmd::kMoveLeft, linecmd::kMoveRight,
                      linecmd::kDelete, linecmd::kBatchFill, linecmd::kClearSheet})
        connect(lineCommand(index), &QPushButton::clicked, fgProgram_,
                [this, index] { fgProgram_->runLineCommand(index); });
    connect(fgProgram_, &FgProgramView::commandStateRequested, this, &FrmMain::setCommandState);
    // Play tests from the grid's cursor row.
    connect(lineCommand(linecmd::kPlay), &QPushButton::clicked, this,
            [this] { startOrStopTest(fgProgram_->cursorRow(), TestEntry::LineButton); });
    // Once the click has placed the cursor, so that Check Sheet's cursor stays.
    connect(fgProgram_, &FgProgramView::lineTestClicked, this,
            [this](int row) { startOrStopTest(row, TestEntry::Click); }, Qt::QueuedConnection);
    connect(frmSetting_, &SheetHeaderFrame::edited, this, [this] { applyHeader(SheetEditKind::Header); });
    connect(fgMemo_, &FgMemo::edited, this, [this](int column) {
        // Every edit sends the whole header together with the name and memo. The kind tells which
        // of them changed.
        applyHeader(column == FgMemo::kNameColumn ? SheetEditKind::Name : SheetEditKind::Memo);
    });
    // Tabbing out of the memo moves forward to the volume box and backward to the Clear Sheet
    // button.
    connect(fgMemo_, &FgMemo::leftForward, this, [this] { frmSetting_->cmbVolume()->setFocus(Qt::TabFocusReason); });
    connect(fgMemo_, &FgMemo::leftBackward, this,
            [this] { lineCommand(linecmd::kClearSheet)->setFocus(Qt::BacktabFocusReason); });
}

void FrmMain::setupGrid(bool resetMemo) {
    if (resetMemo)
        fgMemo_->resetMemo();
    fgProgram_->setCurrentSheet(currentSheet_);
    // The grid's row count follows the configured Line Count.
    fgProgram_->setupGrid(configuration().settings.lineCount());
    setWindowTitle(QString::fromStdString(GetMsg(msg::kAppTitle)));
}

void FrmMain::applyHeader(SheetEditKind kind) {
    SheetHeaderControls controls = frmSetting_->controls();
    controls.name = fgMemo_->name().toStdString();
    controls.memo = fgMemo_->memo().toStdString();
    ApplyHeaderControls(document_, currentSheet_, controls, kind);
}

void FrmMain::storeSheet() {
    fgProgram_->endEdit();
    fgMemo_->endEdit();
}

void FrmMain::showSheet(int sheet) {
    // Only the current sheet is drawn, and any other index is ignored.
    if (!isSheetIndex(sheet) || sheet != currentSheet_)
        return;
    fgProgram_->showSheet();
    showHeader();
}

void FrmMain::showHeader() {
    // Reads the header straight from the project, so currentSheet_ must be a valid index here.
    const SheetHeader& header = project().sheets[static_cast<std::size_t>(currentSheet_)].header;
    frmSetting_->showHeader(ShowHeader(header));
    fgMemo_->setTexts(QString::fromStdString(header.name), QString::fromStdString(header.memo));
}

void FrmMain::clearSheetControls() {
    frmSetting_->clear();
    // Resets the memo and lays the grid out again. onTabChanged calls this before currentSheet_
    // moves.
    setupGrid(true);
}

void FrmMain::setCommandState(CommandState state) {
    // CommandControls maps the state to one enabled flag per line-command slot, an optional Play
    // caption, and the flags for the memo, the tabs and the header.
    const LineCommandControls controls = CommandControls(state);
    for (int index = 0; index < kLineCommandSlots; ++index)
        setLineCommandEnabled(index, controls.buttons[static_cast<std::size_t>(index)]);
    if (controls.playCaption)
        lineCommand(linecmd::kPlay)
            ->setText(QString::fromUtf8(controls.playCaption->data(),
                                        static_cast<qsizetype>(controls.playCaption->size())));
    fgMemo_->setEnabled(controls.memo);
    tabStrip_->setEnabled(controls.tabStrip);
    frmSetting_->setEnabled(controls.header);
}

void FrmMain::runToolbarKey(ToolbarKey key) {
    // The shown sheet reaches the Project before any command looks at it.
    storeSheet();
    setCommandState(CommandState::Idle);

    switch (key) {
    case ToolbarKey::New:
        commandNew();
        break;
    case ToolbarKey::Load:
        commandLoad();
        break;
    case ToolbarKey::Append:
        // Append ends through closeEvent, which asks before quitting.
        close();
        break;
    case ToolbarKey::Card:
        openCardCreation();
        break;
    case ToolbarKey::Copy:
        commandCopy();
        break;
    case ToolbarKey::Sound: {
        FrmSound window(document_, *dialogs_, this);
        window.setImportSettingsFile(paths_.configurationFile);
        window.exec();  // OK hands the new Sound Table to the Document as one step
        // The voice cell is refreshed whichever way the dialog was closed.
        fgProgram_->RefreshVoiceCell();
        break;
    }
    case ToolbarKey::Sim:
        // Sim starts from row kGridHeaderRows, whereas Play starts from the cursor row.
        startOrStopTest(kGridHeaderRows, TestEntry::Sim);
        break;
    case ToolbarKey::Seting:
        commandSettings();
        break;
    case ToolbarKey::Print:
        // The main window stays disabled while the print selection is open.
        if (!printWindow_) {
            printWindow_ = new FrmPrint(document_, paths_, *dialogs_, this);
            connect(printWindow_, &FrmPrint::closed, this, [this] {
                setEnabled(true);
                // deleteLater is used because closed is emitted by the window itself.
                printWindow_->deleteLater();
                printWindow_ = nullptr;
            });
            disableBehind(printWindow_);
            printWindow_->show();
        }
        break;
    case ToolbarKey::Week:
        openWeek();
        break;
    case ToolbarKey::Others1:
    case ToolbarKey::Others2:
        // Others1 and Others2 do nothing.
        break;
    }
}

void FrmMain::openWeek() {
    // Reopening shows and raises the existing window rather than making another.
    if (!weekWindow_) {
        weekWindow_ = new FrmWeek(document_, CurrentMonth(), this);
        weekWindow_->setAttribute(Qt::WA_DeleteOnClose);
        // Choosing a sheet in the week view switches the tab, which shows that sheet through
        // onTabChanged.
        connect(weekWindow_, &FrmWeek::sheetChosen, this, [this](int sheet) { tabStrip_->setCurrentIndex(sheet); });
    }
    weekWindow_->show();
    weekWindow_->raise();
    weekWindow_->activateWindow();
}

void FrmMain::setAudioOutput(AudioOutput& output) { testHost_->setAudioOutput(output); }

void FrmMain::startOrStopTest(int row, TestEntry entry) { testHost_->startOrStop(row, entry); }

void FrmMain::stopTest() { testHost_->stop(); }

const TestRun* FrmMain::testRun() const { return testHost_->testRun(); }

QTimer* FrmMain::simTimer() const { return testHost_->timer(); }

void FrmMain::NewDataMakeClick() {
    NewDataMake(document_);  // the Document's listener lays the grid out again
    statusPanel1_->clear();
}

void FrmMain::commandNew() {
    // If ConfirmDiscardChanges says no, the project stays as it is.
    if (!ConfirmDiscardChanges(*dialogs_, document_.modified()))
        return;
    NewDataMakeClick();
}

void FrmMain::commandLoad() {
    std::string path;
    // switchToMultiSheet is handed to the load, so a load that needs multi-sheet mode can switch
    // first. It gets false after a refusal has been shown.
    showLoadOutcome(RunLoadCommand(document_, *dialogs_, path, [this] { return switchToMultiSheet(); }), path);
}

void FrmMain::loadGivenFile(const std::string& path) {
    storeSheet();  // as a toolbar key does: an open editor's text is a change
    setCommandState(CommandState::Idle);
    showLoadOutcome(RunLoadOfGivenFile(document_, *dialogs_, path, [this] { return switchToMultiSheet(); }), path);
}

void FrmMain::showLoadOutcome(LoadOutcome outcome, const std::string& path) {
    if (outcome == LoadOutcome::Loaded)
        statusPanel1_->setText(QString::fromStdString(path));
    // The Document's listener has laid out the loaded Project, in the sheet
    // mode the load may have switched to.
}

void FrmMain::writeSettingsBack() {
    if (const CheckResult refusal = WriteRunningSettings(document_, paths_.configurationFile))
        ShowRefusal(*dialogs_, *refusal);
}

bool FrmMain::switchToMultiSheet() {
    if (const CheckResult refusal = SwitchToMultiSheet(document_, paths_.configurationFile)) {
        ShowRefusal(*dialogs_, *refusal);
        return false;
    }
    return true;
}

bool FrmMain::showSettingsChange() {
    // exchange stores the current settings as the new baseline and returns the old ones, so each
    // call compares against the previous call. If the Line Count goes from 50 to 100, the grid is
    // laid out again, and an immediate second call returns false.
    const Settings before = std::exchange(shownSettings_, configuration().settings);
    const Settings& after = configuration().settings;
    const bool modeChanged = after.multiSheet() != before.multiSheet();
    if (after.lineCount() == before.lineCount() && !modeChanged)
        return false;
    applySheetMode();
    if (modeChanged) {
        // A change of mode always returns to the first sheet.
        currentSheet_ = 0;
        tabStrip_->setCurrentIndex(0);
    }
    setupGrid(true);
    showSheet(currentSheet_);
    return true;
}

void FrmMain::commandSettings() {
    FrmSeting window(document_, paths_, *dialogs_,
                     {[this] { statusPanel1_->clear(); }, [this] { fgProgram_->RefreshVoiceCell(); }}, this);
    window.exec();  // OK has cleared the contents when the Line Count or the sheet mode changed
    showSettingsChange();
}

void FrmMain::commandCopy() {
    FrmCopy window(document_, currentSheet_, *dialogs_, this);
    window.exec();
}

// Disabling a window disables the windows it owns: the one opened is
// enabled again on its own, and the window manager keeps it in front.
void FrmMain::disableBehind(QWidget* opened) {
    setEnabled(false);
    opened->setEnabled(true);
}

FrmCardMake* FrmMain::cardMakeWindow() const { return cardMake_; }
FrmPrint* FrmMain::printWindow() const { return printWindow_; }

void FrmMain::openCardCreation() {
    // Only one creation window is open at a time.
    if (cardMake_)
        return;
    // The main window stays disabled while the creation window is open.
    if (!volumeService_)
        volumeService_ = std::make_unique<UDisks2Service>();
    cardMake_ = new FrmCardMake(document_, paths_, *dialogs_, this, volumeService_.get());
    connect(cardMake_, &FrmCardMake::closed, this, [this] {
        setEnabled(true);
        cardMake_->deleteLater();
        cardMake_ = nullptr;
    });
    disableBehind(cardMake_);
    cardMake_->show();
    emit cardCreationRequested();
}

FrmCardCheck* FrmMain::cardCheckWindow() const { return cardCheck_; }

void FrmMain::openCardCheck() {
    // Card check opens only when no card window is open and no test runs.
    if (cardCheck_ || cardMake_ || testRunning_)
        return;
    storeSheet();
    // Checked against the Project as it is now: the main window waits.
    if (!volumeService_)
        volumeService_ = std::make_unique<UDisks2Service>();
    cardCheck_ = new FrmCardCheck(document_, *dialogs_, volumeService_.get(), this);
    connect(cardCheck_, &FrmCardCheck::closed, this, [this] {
        setEnabled(true);
        cardCheck_->deleteLater();
        cardCheck_ = nullptr;
    });
    disableBehind(cardCheck_);
    cardCheck_->show();
}

bool FrmMain::loadControlFile(const std::string& path) {
    const bool loaded =
        LoadChosenFile(document_, *dialogs_, path, [this] { return switchToMultiSheet(); }) == LoadOutcome::Loaded;
    if (loaded)
        statusPanel1_->setText(QString::fromStdString(path));
    // Runs whether or not the load succeeded, so any settings change made during it reaches the
    // screen.
    showSettingsChange();
    return loaded;
}

void FrmMain::onTabChanged(int index) {
    // Storing comes before the index check and before currentSheet_ moves, so a pending edit lands
    // on the sheet it was made on.
    storeSheet();
    // The tab bar reports -1 when it has no current tab. Reselecting the current tab changes
    // nothing.
    if (index < 0 || index == currentSheet_)
        return;
    clearSheetControls();
    currentSheet_ = index;
    fgProgram_->setCurrentSheet(index);
    showSheet(index);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    stopTest();  // the sound stops before the question
    storeSheet();  // what an open editor holds counts as a change
    // There are three outcomes: quit the application, open card creation instead of closing, or
    // keep the window open.
    switch (AskExit(*dialogs_, document_.modified())) {
    case ExitDecision::EndProgram:
        event->accept();
        QCoreApplication::quit();
        return;
    case ExitDecision::OpenCardCreation:
        event->ignore();
        openCardCreation();
        return;
    case ExitDecision::StayOpen:
        event->ignore();
        return;
    }
}

}  // namespace vexa::gui
