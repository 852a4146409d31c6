/*
 * Tests of the main window, each building a real FrmMain over its own Document and shown on
 * screen, with every question and file chooser answered by scripted dialogs that also record what
 * was shown. The Window fixture gives each test a fresh document, so answers and records never
 * carry over between cases. The tests cover the caption and starting geometry, the toolbar and
 * line-command layout, what the sheet mode shows, the questions asked before closing or clearing,
 * loading a card into the status bar, and which commands a test run leaves enabled.
 */
#include "gui/app/FrmMain.h"

#include "core/app/MainWindowSize.h"
#include "core/config/Messages.h"
#include "gui/editor/FgMemo.h"
#include "core/controlfile/ControlFileWriter.h"

#include "DocumentEdits.h"
#include "ScriptedDialogs.h"
#include "TestPaths.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vexa::gui {
namespace {

// AddFunction1 selects the sheet mode: 1 for multi-sheet, 0 for single sheet. The LED default of
// "0.5" is what a fresh project starts with and what New must restore.
Configuration configuration(bool multiSheet) {
    Configuration c;
    c.settings.maxLine = 95;
    c.settings.addFunction1 = multiSheet ? 1 : 0;
    c.patternDefaults.led[0] = {"0.5", "0.5"};
    return c;
}

// Members are built in declaration order, so the dialogs and the document exist before the FrmMain
// that is handed both.
struct Window {
    test::ScriptedDialogs dialogs;
    Document document;
    FrmMain frm;

    // A Configuration equal to a default one means "not given", and configuration(multiSheet) is
    // used instead; Window(true) therefore gets AddFunction1 = 1 and MaxLine 95.
    explicit Window(bool multiSheet = false, Configuration c = {})
        : document(c == Configuration{} ? configuration(multiSheet) : c),
          frm(ProgramPaths::forFolder("/program"), document, &dialogs) {
        // Visibility and frame geometry are only meaningful once the window is shown and exposed.
        frm.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frm));
    }

    template <typename T>
    T* child(const char* name) {
        T* found = frm.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The first status-bar panel holds the path of the loaded card, and is empty after New.
    QString panel1() { return child<QLabel>("StatusBar1Panel1")->text(); }
};

TEST(FrmMain, OpensWithCaptionAttentionAndTheWorkAreaSize) {
    Window w;
    EXPECT_EQ(w.frm.windowTitle(), "Vexa Editor 2J");
    EXPECT_EQ(w.child<QLabel>("LblAttention")->text().toStdString(), GetMsg(2808));
    EXPECT_TRUE(w.child<QLabel>("LblState")->text().isEmpty());
    EXPECT_TRUE(w.panel1().isEmpty());
    EXPECT_EQ(w.frm.currentSheet(), 0);
    EXPECT_FALSE(w.document.modified());
    EXPECT_EQ(w.frm.project().patterns.led[0].on, "0.5");

    const QRect area = w.frm.screen()->availableGeometry();
    // Qt gives left, top, width and height, while MainWindowGeometry takes edges: an area at (0,0)
    // of 1920×1040 is passed as (0, 0, 1920, 1040).
    const WindowGeometry expected =
        MainWindowGeometry({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    QTest::qWait(10);  // placed again once the frame is known
    // The computed geometry is compared with the outer frame, not with the client area.
    EXPECT_EQ(w.frm.frameGeometry(), QRect(expected.x, expected.y, expected.width, expected.height));
    EXPECT_NE(w.frm.geometry(), w.frm.frameGeometry());  // the title bar is part of the limit
}

TEST(FrmMain, ToolbarHoldsTheKeyedButtonsAndSeparatorsInOrder) {
    Window w(true);
    QStringList bar;
    for (QAction* action : w.child<QToolBar>("Toolbar1")->actions())
        bar << (action->isSeparator() ? QStringLiteral("|") : action->objectName() + "=" + action->text());
    // Separators appear as "|" and actions as objectName=text; the two spares have empty captions,
    // and the card caption keeps its leading space.
    const QStringList expected = {
        "LOAD=ファイル読込", "NEW=データ初期化", "|", "COPY=シート複製", "|", "SOUND=Sound登録",
        "SETING=設定", "|", "SIM=テスト開始", "WEEK=週間表示", "OTHERS1=", "OTHERS2=", "|",
        "CARD= ｺﾝﾄﾛｰﾙﾃﾞｰﾀ作成", "CardCheck=カード確認", "PRINT=印刷", "|", "APPEND=エディタ終了"};
    EXPECT_EQ(bar, expected);
    EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Seting)->objectName(), "SETING");
}

TEST(FrmMain, LineCommandButtonsHaveTheirCaptionsAndThereIsNoSix) {
    Window w;
    // Index 6 is missing from the map on purpose: there is no Command6 button.
    const std::map<int, QString> captions = {{0, "再生"},   {1, "上移動"},   {2, "下移動"}, {3, "左移動"},
                                             {4, "右移動"}, {5, "削除"}, {7, "一括登録"}, {8, "全ｸﾘｱ"}};
    for (const auto& [index, caption] : captions) {
        auto* button = w.child<QPushButton>(qPrintable(QStringLiteral("Command%1").arg(index)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(w.frm.lineCommand(index), button);
        // Every line command lives in the FrmTool frame.
        EXPECT_EQ(button->parentWidget()->objectName(), "FrmTool");
    }
    EXPECT_EQ(w.frm.findChild<QPushButton*>("Command6"), nullptr);
    EXPECT_EQ(w.frm.lineCommand(6), nullptr);
}

TEST(FrmMain, SheetModeShowsOrHidesTheSheetControls) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-sheet" : "single sheet");
        Window w(multi);
        // Multi-sheet shows the tabs, memo and setting frame along with Copy; single sheet shows
        // the two spare actions instead. The grid and tool frame appear in both modes.
        for (const char* name : {"TabStrip", "FgMemo", "FrmSetting"})
            EXPECT_EQ(w.child<QWidget>(name)->isVisible(), multi) << name;
        EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Copy)->isVisible(), multi);
        EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Others1)->isVisible(), !multi);
        EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Others2)->isVisible(), !multi);
        EXPECT_TRUE(w.child<QWidget>("FgProgram")->isVisible());
        EXPECT_TRUE(w.child<QWidget>("FrmTool")->isVisible());
    }
}

TEST(FrmMain, TabsChooseTheCurrentSheet) {
    Window w(true);
    auto* tabs = w.child<QTabBar>("TabStrip");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // There are eight tabs captioned from 01, and a tab's index is the same zero-based sheet
    // number.
    EXPECT_EQ(captions, (QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}));
    tabs->setCurrentIndex(5);
    EXPECT_EQ(w.frm.currentSheet(), 5);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(w.frm.currentSheet(), 0);
}

TEST(FrmMain, ClosingAsksAndOnlyTheEndingAnswersClose) {
    struct Case {
        bool modified;
        MessageAnswer answer;
        int message;
        bool closes;
        bool cardCreation;
    };
    // An unmodified document asks 2037, where Yes closes; a modified one asks 2036, where only No
    // closes, Yes asks for card creation and keeps the window, and Cancel keeps it.
    const Case cases[] = {
        {false, MessageAnswer::No, 2037, false, false},  {false, MessageAnswer::Yes, 2037, true, false},
        {true, MessageAnswer::Cancel, 2036, false, false}, {true, MessageAnswer::Yes, 2036, false, true},
        {true, MessageAnswer::No, 2036, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh window for each case keeps the scripted answers and recorded dialogs apart.
        Window w;
        QSignalSpy cardCreation(&w.frm, &FrmMain::cardCreationRequested);
        if (c.modified)
            test::renameSheet(w.document, 0, "朝");
        w.dialogs.answers = {c.answer};
        w.frm.close();
        ASSERT_EQ(w.dialogs.shown.size(), 1u);
        EXPECT_EQ(w.dialogs.shown[0].text, GetMsg(c.message));
        EXPECT_EQ(w.dialogs.shown[0].title, "確認");
        EXPECT_EQ(w.frm.isVisible(), !c.closes);
        EXPECT_EQ(cardCreation.count(), c.cardCreation ? 1 : 0);
    }
}

TEST(FrmMain, TheExitButtonClosesThroughTheSameQuestion) {
    Window w;
    w.dialogs.answers = {MessageAnswer::No};
    w.frm.toolbarAction(ToolbarKey::Append)->trigger();
    EXPECT_TRUE(w.frm.isVisible());
    w.dialogs.answers = {MessageAnswer::Yes};
    w.frm.toolbarAction(ToolbarKey::Append)->trigger();
    EXPECT_FALSE(w.frm.isVisible());
    // Each trigger asked 2037 once, giving two identical texts.
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>(2, GetMsg(2037)));
}

TEST(FrmMain, NewAsksOnlyWhenModifiedAndClearsTheProject) {
    Window w;
    // This lambda changes the card, the LED default and sheet 1's name; with modified false it
    // then marks the document written, so New sees no unsaved change.
    auto edit = [&w](bool modified) {
        Project p = w.document.project();  // as a loaded file left it
        p.card.cardName = "CARD01";
        p.patterns.led[0].on = "9.9";
        w.document.replaceProject(p);
        test::renameSheet(w.document, 0, "朝");
        if (!modified)
            w.document.markWritten();
    };
    edit(false);
    w.frm.toolbarAction(ToolbarKey::New)->trigger();
    // Nothing was unsaved, so New clears without asking and restores the configured LED default.
    EXPECT_TRUE(w.dialogs.shown.empty());
    EXPECT_EQ(w.frm.project().sheets[0].header.name, "");
    EXPECT_EQ(w.frm.project().card.cardName, "");
    EXPECT_EQ(w.frm.project().patterns.led[0].on, "0.5");

    edit(true);
    w.dialogs.answers = {MessageAnswer::No};
    // Answering No to 2032 leaves the edits and the modified state in place.
    w.frm.toolbarAction(ToolbarKey::New)->trigger();
    EXPECT_EQ(w.frm.project().sheets[0].header.name, "朝");
    EXPECT_TRUE(w.document.modified());

    w.dialogs.answers = {MessageAnswer::Yes};
    w.frm.toolbarAction(ToolbarKey::New)->trigger();
    EXPECT_EQ(w.frm.project().sheets[0].header.name, "");
    EXPECT_EQ(w.frm.memoGrid()->name(), "");
    EXPECT_FALSE(w.document.modified());
    EXPECT_FALSE(w.frm.undoAction()->isEnabled());  // New cannot be undone
    // Only two questions were asked, because the first New asked none.
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>(2, GetMsg(2032)));
}

TEST(FrmMain, LoadShowsThePathAndNewEmptiesIt) {
    test::TempDir dir;
    Configuration c = configuration(true);
    c.settings.cardPath = dir.path().string();
    Project written;
    // The sheet count follows MaxLine 95, as set by configuration().
    written.clearSheets(95);
    written.card.cardName = "CARD01";
    written.sheets[0].header.name = "昼";
    const auto card = dir / "CARD01.vxa";
    ASSERT_TRUE(WriteControlFile(written, c.settings, card));

    Window w(true, c);
    // A single file answer is scripted; the second Load below has none left.
    w.dialogs.fileAnswers = {{card.string()}};
    w.frm.toolbarAction(ToolbarKey::Load)->trigger();
    ASSERT_EQ(w.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(w.dialogs.fileRequests[0].title, "ファイルを開く");
    EXPECT_EQ(w.dialogs.fileRequests[0].initialFolder, dir.path().string());
    EXPECT_EQ(w.panel1().toStdString(), card.string());
    EXPECT_EQ(w.frm.project().sheets[0].header.name, "昼");
    EXPECT_FALSE(w.document.modified());

    // A cancelled chooser keeps what the status bar showed.
    w.frm.toolbarAction(ToolbarKey::Load)->trigger();
    EXPECT_EQ(w.panel1().toStdString(), card.string());

    w.frm.toolbarAction(ToolbarKey::New)->trigger();
    EXPECT_TRUE(w.panel1().isEmpty());
}

TEST(FrmMain, CommandsWithoutTheirWindowAreDisabledWithATooltip) {
    Window w(true);
    for (const auto& item : ToolbarItems()) {
        // Separators and commands whose window exists are skipped; every other command must be
        // disabled and carry the shared tooltip.
        if (item.separator || ToolbarCommandAvailable(item.key))
            continue;
        EXPECT_FALSE(w.frm.toolbarAction(item.key)->isEnabled()) << item.keyText;
        EXPECT_EQ(w.frm.toolbarAction(item.key)->toolTip().toStdString(), kNotAvailableToolTip) << item.keyText;
    }
    // The Play button follows whether Sim is available.
    EXPECT_EQ(w.frm.lineCommand(linecmd::kPlay)->isEnabled(), ToolbarCommandAvailable(ToolbarKey::Sim));
}

TEST(FrmMain, ATestRunLeavesOnlyStopAndTheSparesEnabled) {
    Window w(false);  // the spares are shown in single-sheet mode
    w.frm.setTestRunning(true);
    for (const auto& item : ToolbarItems()) {
        if (item.separator)
            continue;
        // While a test runs, only Sim (now its stop command) and the two spares stay enabled, and
        // then only where they are available at all.
        const bool stays = item.key == ToolbarKey::Sim || item.key == ToolbarKey::Others1 ||
                           item.key == ToolbarKey::Others2;
        if (item.key != ToolbarKey::Copy) {  // hidden, hence disabled, in this mode
            EXPECT_EQ(w.frm.toolbarAction(item.key)->isEnabled(), stays && ToolbarCommandAvailable(item.key))
                << item.keyText;
        }
    }
    EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Sim)->text(), "テスト停止");
    // The sheet controls are disabled and the attention label is hidden during the run, and both
    // come back once it stops.
    for (const char* name : {"TabStrip", "FgMemo", "FrmSetting"})
        EXPECT_FALSE(w.child<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(w.child<QWidget>("LblAttention")->isVisible());

    w.frm.setTestRunning(false);
    EXPECT_TRUE(w.frm.toolbarAction(ToolbarKey::Load)->isEnabled());
    EXPECT_EQ(w.frm.toolbarAction(ToolbarKey::Sim)->text(), "テスト開始");
    EXPECT_TRUE(w.child<QWidget>("TabStrip")->isEnabled());
    EXPECT_TRUE(w.child<QWidget>("LblAttention")->isVisible());
}

}  // namespace
}  // namespace vexa::gui
