// The real settings window, offscreen: what it shows when it opens, the
// boxes, the previews and their timer across tab changes, Cancel with and
// without edits, a refused OK and an OK that writes vexacontrol.ini.
#include "gui/settings/FrmSeting.h"

#include "core/app/EditorProject.h"
#include "core/config/ConfigurationFile.h"
#include "core/config/Messages.h"
#include "gui/settings/FrmDisp2.h"

#include "ScriptedDialogs.h"
#include "SettingsWindowFixture.h"
#include "TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace vexa::gui {
namespace {
namespace fs = std::filesystem;

// Takes the place of the desktop's browser for file addresses.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Each URL handed to the slot is appended in order, so the test can count that a missing guide
    // opened nothing.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by its name once the object is registered for the "file"
    // scheme, so it records the address instead of launching a browser.
    void open(const QUrl& url) { opened << url; }
};

// The opening test expects "3.0" as the third of the twelve times, which only this change
// supplies.
Project projectOf(const Configuration& c) {
    Project p = StartingProject(c);
    p.patterns.led[1].on = "3.0";  // the Project's times, not the defaults, fill the boxes
    return p;
}

// The members are declared so that folder, dialogs and document are built before frm, which takes
// them. C++ builds members in declaration order. The two counters count calls of the two callbacks
// handed to FrmSeting.
struct Window {
    test::SettingsFolder folder;
    test::ScriptedDialogs dialogs;
    Document document;
    int newDataMakes = 0;
    int refreshes = 0;
    FrmSeting frm;

    // configurationWith is called twice, once for the Document and once for projectOf, and each
    // call reads the file afresh. The window is shown, activated and awaited because the focus and
    // selection checks need it active.
    explicit Window(std::string_view models = test::kModels, int maxLine = 95)
        : folder(models), document(configurationWith(folder, maxLine), projectOf(configurationWith(folder, maxLine))),
          frm(document, folder.paths, dialogs,
              {[this] { ++newDataMakes; },
               [this] { ++refreshes; }}) {
        frm.show();
        frm.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frm));
    }

    // Reads the settings file the fixture wrote, then overrides maxLine. With the default model
    // list, 95 matches a model and 120 matches none.
    static Configuration configurationWith(const test::SettingsFolder& f, int maxLine) {
        Configuration c = ReadConfiguration(f.paths.configurationFile);
        c.settings.maxLine = static_cast<std::int16_t>(maxLine);
        return c;
    }

    // EXPECT_NE records a failure naming the box but still returns the null pointer, so a wrong
    // name fails the test when the pointer is used.
    QLineEdit* box(const char* name) {
        QLineEdit* found = frm.box(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Setting the index raises the tab change that the window answers by starting or stopping the
    // preview timer.
    void showTab(SettingsTab tab) { frm.tabStrip()->setCurrentIndex(TabIndex(tab)); }
};

TEST(FrmSeting, OpensOnTheFirstTabWithTheSettingsTheProjectsTimesAndTheVersion) {
    Window w;
    EXPECT_EQ(w.frm.windowTitle(), "詳細設定");
    // ASSERT rather than EXPECT, because the loop below reads seven widgets.
    ASSERT_EQ(w.frm.tabStrip()->count(), 7);
    QStringList tabs;
    for (int i = 0; i < 7; ++i)
        tabs << w.frm.tabStrip()->widget(i)->objectName() + "=" + w.frm.tabStrip()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"SEIGYO=制御-点数", "DATA=ﾃﾞｰﾀ保存先", "LED=LED設定", "BUZZER=BUZZER設定",
                                 "HOJYO=補助機能", "USER=ﾕｰｻﾞｰ情報", "VERSION=ﾊﾞｰｼﾞｮﾝ情報"}));
    EXPECT_EQ(w.frm.tabStrip()->currentIndex(), 0);
    // The first tab is not a pattern tab, so no preview runs when the window opens.
    EXPECT_FALSE(w.frm.previewTimer()->isActive());

    // The last model of the Line Count.
    EXPECT_EQ(w.frm.cmbModel()->count(), 4);
    // A maxLine of 95 selects the model for 95 points among the four in test::kModels.
    EXPECT_EQ(w.frm.cmbModel()->currentText(), "VX-95S（95点）");
    EXPECT_FALSE(w.frm.lblNoModel()->isVisible());

    QStringList times;
    // kPatternBoxes lists the twelve time boxes in a fixed order. The loop collects their texts
    // and checks each length limit against the table.
    for (const PatternBox& entry : kPatternBoxes) {
        times << w.box(entry.name)->text();
        EXPECT_EQ(w.box(entry.name)->maxLength(), entry.maxLength) << entry.name;
    }
    // The third entry, "3.0", is led[1].on as projectOf set it. The others are the times in the
    // settings file.
    EXPECT_EQ(times, (QStringList{"0.5", "0.5", "3.0", "1.0", "0.2", "0.8", "0.3", "0.7", "1.0", "1.0", "0.1", "0.2"}));
    EXPECT_EQ(w.box("TxtLedOn0")->maxLength(), 4);
    EXPECT_EQ(w.box("TxtLedOff0")->maxLength(), 5);
    EXPECT_EQ(w.box("TxtBuzzerOff2")->maxLength(), 4);
    // The card path box shows the fixture's folder as the file gives it.
    EXPECT_EQ(w.box("TxtCardPath")->text().toStdString(), w.folder.dir.path().string());

    // The expected file in the OK test shows that checking option 3 instead of 2 writes
    // AddFunction2=1.
    EXPECT_TRUE(w.frm.optAddFunction(0)->isChecked());
    EXPECT_TRUE(w.frm.optAddFunction(2)->isChecked());
    EXPECT_EQ(w.frm.findChild<QLineEdit*>("TxtCompany")->text(), "株式会社サンプル");
    EXPECT_EQ(w.frm.findChild<QLineEdit*>("TxtInsDate")->text(), "2024/04/01");
    EXPECT_TRUE(w.frm.findChild<QLineEdit*>("TxtTel")->text().isEmpty());
    // A second, format-only check follows, so empty version macros could not pass by matching an
    // empty label.
    EXPECT_EQ(w.frm.lblVer()->text(),
              QStringLiteral("%1.%2.%3").arg(VEXA_VERSION_MAJOR).arg(VEXA_VERSION_MINOR).arg(VEXA_VERSION_PATCH));
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(w.frm.lblVer()->text()).hasMatch());
    // Filling the boxes on open is not counted as an edit.
    EXPECT_FALSE(w.frm.changed());
}

// 120 matches no model, so the combo falls back to the first entry. The window still reports no
// change. OK then asks the clear question because the line count would differ, and answering No
// keeps the window open and maxLine at 120.
TEST(FrmSeting, ALineCountOfNoModelShowsTheFirstAndOkAsksToClear) {
    Window w(test::kModels, 120);
    EXPECT_EQ(w.frm.cmbModel()->currentText(), "VX-30（30点）");
    EXPECT_FALSE(w.frm.changed());
    w.dialogs.answers = {MessageAnswer::No};
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(w.dialogs.texts(), (std::vector<std::string>{GetMsg(msg::kClearContentsQuestion)}));
    EXPECT_TRUE(w.frm.isVisible());
    EXPECT_EQ(w.document.configuration().settings.maxLine, 120);
}

// An empty model list leaves the combo empty and disabled, and the label quotes the current line
// count. OK asks nothing, accepts, keeps 95 and never calls the new-data callback.
TEST(FrmSeting, WithoutAModelListItSaysSoAndOkKeepsTheLineCount) {
    Window w("");
    EXPECT_EQ(w.frm.cmbModel()->count(), 0);
    EXPECT_FALSE(w.frm.cmbModel()->isEnabled());
    EXPECT_TRUE(w.frm.lblNoModel()->isVisible());
    EXPECT_TRUE(w.frm.lblNoModel()->text().contains("95")) << w.frm.lblNoModel()->text().toStdString();
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(w.dialogs.shown.empty());
    EXPECT_EQ(w.frm.result(), QDialog::Accepted);
    EXPECT_EQ(w.document.configuration().settings.maxLine, 95);
    EXPECT_EQ(w.newDataMakes, 0);
}

TEST(FrmSeting, BoxesSelectOnEntryNormaliseOnLeavingAndStepWithTheArrows) {
    Window w;
    w.showTab(SettingsTab::Led);
    QLineEdit* on = w.box("TxtLedOn1");
    QLineEdit* off = w.box("TxtLedOff1");
    on->setFocus(Qt::MouseFocusReason);
    // A mouse focus selects the whole text. The wait allows up to 1000 ms for the selection to
    // appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return on->selectedText() == "3.0"; }, 1000));

    // The cases show the rules applied when a box loses focus. Empty becomes 0.0, anything above
    // 99.9 becomes 99.9, negatives become 0.0, and whole numbers gain ".0". Text that is not a
    // number is left as typed.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "0.0"}, {"150", "99.9"}, {"-2", "0.0"}, {"7", "7.0"}, {"abc", "abc"}, {"123456", "99.9"}};
    for (const auto& c : cases) {
        // Each round refocuses the box because the Tab key moved focus on. The normalising happens
        // on losing focus.
        on->setFocus(Qt::TabFocusReason);
        on->clear();
        QTest::keyClicks(on, c.typed);
        QTest::keyClick(on, Qt::Key_Tab);  // to the next box
        EXPECT_EQ(on->text(), c.shown) << c.typed;
    }
    EXPECT_TRUE(w.frm.changed());

    // The up/down widget steps the paired box by 0.1 and stops at 0.0. For example, 0.1 gives 0.0
    // after Down, then 0.1 and 0.2 after two Ups. An empty box gives 0.0 on Up.
    auto* upDown = w.frm.findChild<QWidget*>("UdLedOff1");
    ASSERT_NE(upDown, nullptr);
    off->setText("0.1");
    QTest::mouseClick(upDown->findChild<QToolButton*>("Down"), Qt::LeftButton);
    EXPECT_EQ(off->text(), "0.0");
    QTest::mouseClick(upDown->findChild<QToolButton*>("Up"), Qt::LeftButton);
    QTest::mouseClick(upDown->findChild<QToolButton*>("Up"), Qt::LeftButton);
    EXPECT_EQ(off->text(), "0.2");
    off->clear();
    QTest::mouseClick(upDown->findChild<QToolButton*>("Up"), Qt::LeftButton);
    EXPECT_EQ(off->text(), "0.0");
}

TEST(FrmSeting, ThePreviewBlinksAtItsRealRhythmOnThePatternTabs) {
    Window w;
    w.box("TxtLedOn0")->setText("0.1");
    w.box("TxtLedOff0")->setText("0.1");
    // The preview is ticked before the LED tab is shown, so the timer starts with this pattern
    // running.
    w.frm.previewCheck(PatternOutput::Led, 0)->setChecked(true);
    w.showTab(SettingsTab::Led);
    EXPECT_TRUE(w.frm.previewTimer()->isActive());
    // At 50 ms a tick, each 0.1 s step of the pattern lasts two ticks.
    EXPECT_EQ(w.frm.previewTimer()->interval(), 50);
    // Lit for 0.1 + 0.1 s, then off for 0.1 s, then lit again.
    for (const PreviewIcon icon : {PreviewIcon::On, PreviewIcon::Off, PreviewIcon::On})
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.frm.previewIcon(PatternOutput::Led, 0) == icon; }, 2000));
    // Pattern 1 was not ticked, so its icon stays off while pattern 0 blinks.
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Led, 1), PreviewIcon::Off);  // not ticked
}

TEST(FrmSeting, TabChangesStopAndResumeTheTimerAndTheStatesCarryOn) {
    Window w;
    for (const char* name : {"TxtLedOn0", "TxtLedOff0", "TxtBuzzerOn0", "TxtBuzzerOff0"})
        w.box(name)->setText("0.5");  // 10 ticks each: lit for ticks 1 to 19, off at tick 20
    w.frm.previewCheck(PatternOutput::Led, 0)->setChecked(true);
    w.frm.previewCheck(PatternOutput::Buzzer, 0)->setChecked(true);

    w.showTab(SettingsTab::Led);
    ASSERT_TRUE(w.frm.previewTimer()->isActive());
    // The real timer is stopped so that only tickPreviews advances the patterns. A stray 50 ms
    // tick would shift the counts below.
    w.frm.previewTimer()->stop();  // the test ticks by hand
    // Fifteen ticks leave both patterns inside their lit span of ticks 1 to 19.
    for (int i = 0; i < 15; ++i)
        w.frm.tickPreviews();
    // The BUZZER previews run while the LED tab is shown.
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Buzzer, 0), PreviewIcon::On);

    // Every tab other than LED and BUZZER stops the timer.
    for (const SettingsTab other : {SettingsTab::Seigyo, SettingsTab::Data, SettingsTab::Hojyo, SettingsTab::User,
                                    SettingsTab::Version}) {
        w.showTab(other);
        EXPECT_FALSE(w.frm.previewTimer()->isActive()) << TabIndex(other);
    }
    // Showing the BUZZER tab restarts the timer without resetting the patterns. Four more ticks
    // bring the run to tick 19, which is still lit.
    w.showTab(SettingsTab::Buzzer);
    EXPECT_TRUE(w.frm.previewTimer()->isActive());
    w.frm.previewTimer()->stop();
    for (int i = 0; i < 4; ++i)
        w.frm.tickPreviews();
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Led, 0), PreviewIcon::On);
    w.frm.tickPreviews();  // tick 20 of the same run, not tick 5 of a new one
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Led, 0), PreviewIcon::Off);
    // The buzzer has the same times, so it turns off on the same tick.
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Buzzer, 0), PreviewIcon::Off);

    // An empty box stops its pattern; a number starts it afresh.
    w.box("TxtBuzzerOff0")->clear();
    // After the box is cleared, the next tick shows the pattern off.
    w.frm.tickPreviews();
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Buzzer, 0), PreviewIcon::Off);
    w.box("TxtBuzzerOff0")->setText("0.5");
    // The first tick of the fresh run is lit.
    w.frm.tickPreviews();
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Buzzer, 0), PreviewIcon::On);
    // Unticking stops it too.
    w.frm.previewCheck(PatternOutput::Led, 0)->setChecked(false);
    w.frm.tickPreviews();
    EXPECT_EQ(w.frm.previewIcon(PatternOutput::Led, 0), PreviewIcon::Off);
}

TEST(FrmSeting, CancelWithoutAnEditAsksNothingAndAfterOneAsks2067) {
    {
        Window w;
        // Showing a tab alone leaves changed() false, so Cancel closes without a question.
        w.showTab(SettingsTab::Hojyo);  // looking is not editing
        QTest::mouseClick(w.frm.cmdCancel(), Qt::LeftButton);
        EXPECT_TRUE(w.dialogs.shown.empty());
        EXPECT_FALSE(w.frm.isVisible());
        EXPECT_EQ(w.frm.result(), QDialog::Rejected);
    }
    // Each kind of edit runs on a fresh window and must make Cancel ask.
    for (const char* edit : {"option", "model", "path", "time"}) {
        Window w;
        // The file bytes are taken before the edit to show that neither Cancel nor the close box
        // writes anything.
        const std::string before = test::readBytes(w.folder.paths.configurationFile);
        const std::string what = edit;
        if (what == "option") {
            w.showTab(SettingsTab::Hojyo);
            QTest::mouseClick(w.frm.optAddFunction(3), Qt::LeftButton);
        } else if (what == "model") {
            w.frm.cmbModel()->setFocus();
            // Key Up moves the combo from the 95-point model to the entry before it.
            QTest::keyClick(w.frm.cmbModel(), Qt::Key_Up);
        } else if (what == "path") {
            w.box("TxtCardPath")->setText("/elsewhere");
        } else {
            w.box("TxtBuzzerOn0")->setText("0.4");
        }
        EXPECT_TRUE(w.frm.changed()) << edit;
        // The answers are used in order. No to Cancel's question keeps the window open, and Yes to
        // the close box's question closes it.
        w.dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};
        QTest::mouseClick(w.frm.cmdCancel(), Qt::LeftButton);
        EXPECT_TRUE(w.frm.isVisible()) << edit;
        w.frm.close();  // the close box asks the same
        EXPECT_FALSE(w.frm.isVisible()) << edit;
        EXPECT_EQ(w.dialogs.texts(), (std::vector<std::string>(2, GetMsg(msg::kDiscardDetailsQuestion)))) << edit;
        EXPECT_EQ(test::readBytes(w.folder.paths.configurationFile), before) << edit;
        // Even the "time" edit, which typed 0.4, leaves the Project's buzzer time at its old 0.3.
        EXPECT_EQ(w.document.project().patterns.buzzer[0].on, "0.3") << edit;
    }
}

TEST(FrmSeting, ARefusedOkShowsTheTabAndTheBoxThenTheMessage) {
    Window w;
    w.box("TxtBuzzerOff1")->setText("0");
    // The three rounds show the check order: LED times, then buzzer times, then the card path.
    // This is not the tab order, since the data tab comes before the LED tab.
    w.box("TxtLedOff2")->setText("x");  // LED first
    w.showTab(SettingsTab::Hojyo);
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    // "x" is refused as not a number.
    EXPECT_EQ(w.dialogs.texts(), (std::vector<std::string>{GetMsg(msg::kEnterNumber)}));
    EXPECT_EQ(w.frm.tabStrip()->currentIndex(), TabIndex(SettingsTab::Led));
    EXPECT_EQ(QApplication::focusWidget(), w.box("TxtLedOff2"));
    // The failing box gets focus with its text selected, so typing replaces it.
    EXPECT_EQ(w.box("TxtLedOff2")->selectedText(), "x");
    EXPECT_TRUE(w.frm.isVisible());
    EXPECT_TRUE(w.frm.previewTimer()->isActive());  // back on a pattern tab

    w.box("TxtLedOff2")->setText("0.8");
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    // A number "0" in a buzzer off box is refused with the range message rather than the number
    // message.
    EXPECT_EQ(w.dialogs.texts().back(), GetMsg(msg::kBuzzerPatternRange));
    EXPECT_EQ(w.frm.tabStrip()->currentIndex(), TabIndex(SettingsTab::Buzzer));
    EXPECT_EQ(QApplication::focusWidget(), w.box("TxtBuzzerOff1"));

    w.box("TxtBuzzerOff1")->setText("1.0");
    // A path of spaces only counts as missing.
    w.box("TxtCardPath")->setText("  ");
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(w.dialogs.texts().back(), GetMsg(msg::kCardPathMissing));
    EXPECT_EQ(w.frm.tabStrip()->currentIndex(), TabIndex(SettingsTab::Data));
    EXPECT_EQ(QApplication::focusWidget(), w.box("TxtCardPath"));
    // The refusal moved to the data tab, which is not a pattern tab, so the timer stops.
    EXPECT_FALSE(w.frm.previewTimer()->isActive());
    // After three refusals the Project still holds its old time and is unmodified.
    EXPECT_EQ(w.document.project().patterns.buzzer[1].off, "1.0");  // nothing applied
    EXPECT_FALSE(w.document.modified());
}

TEST(FrmSeting, OkWritesTheConfigurationFileAndTheRunTakesTheSettings) {
    Window w;
    // The folder does not exist and its name is not ASCII, so OK must ask to create it and write
    // the path through the file's encoding.
    const fs::path cards = w.folder.dir / "カード" / "新規";
    w.frm.cmbModel()->setCurrentIndex(0);  // VX-30
    w.box("TxtCardPath")->setText(QString::fromStdString(cards.string()));
    w.frm.optAddFunction(3)->setChecked(true);
    w.box("TxtLedOn0")->setText("2.0");
    w.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};  // create the folder; clear the contents
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);

    // The folder messages are joined by a newline in one dialog. The clear question follows
    // because the model change alters the line count.
    EXPECT_EQ(w.dialogs.texts(), (std::vector<std::string>{GetMsg(msg::kFolderNotFound) + "\n" +
                                                               GetMsg(msg::kCreateFolderQuestion),
                                                           GetMsg(msg::kClearContentsQuestion)}));
    EXPECT_EQ(w.frm.result(), QDialog::Accepted);
    EXPECT_FALSE(w.frm.isVisible());
    EXPECT_TRUE(fs::is_directory(cards));
    // The new-data callback runs once for the clear, and the refresh callback runs once.
    EXPECT_EQ(w.newDataMakes, 1);
    EXPECT_EQ(w.refreshes, 1);
    // The contents were cleared: the defaults stand, and the Project counts as modified.
    EXPECT_EQ(w.document.project().patterns.led[0].on, "0.5");
    EXPECT_TRUE(w.document.modified());

    // The file keeps the settings file's pattern times, not the typed 2.0. MaxLine becomes 30, and
    // option 3 appears as AddFunction2=1.
    const std::string expectedFile = test::cp932Lines(
        "[System]\nWaveRef=/wave\nCardPath=" + cards.string() +
        "\nCardName=PROG\nMaxLine=30\nAddFunction1=0\nAddFunction2=1\nPrtSheet=1,1,1,1,1\n"
        "[LedSeting]\nPattern1=0.5,0.5\nPattern2=1.0,1.0\nPattern3=0.2,0.8\n"
        "[BuzzerSeting]\nPattern1=0.3,0.7\nPattern2=1.0,1.0\nPattern3=0.1,0.2\n"
        "[UserData]\nCompany=株式会社サンプル\nInstall=2024/04/01\n"
        "Attribute=\nName=\nPostNum=\nAddress=\nTel=\nFax=\nBusiness=\nMail=\nUrl=\n");
    EXPECT_EQ(test::readBytes(w.folder.paths.configurationFile), expectedFile);
    const Settings& s = w.document.configuration().settings;
    // The settings held in memory equal those read back from the written file, so writing and
    // reading agree.
    EXPECT_EQ(s, ReadConfiguration(w.folder.paths.configurationFile).settings);
    EXPECT_EQ(s.maxLine, 30);
    EXPECT_TRUE(s.stereoAllowed());
}

TEST(FrmSeting, TheUserInformationIsEditedCheckedAndSavedWithTheSettings) {
    Window w;
    const auto user = [&](const char* name) { return w.frm.findChild<QLineEdit*>(name); };
    w.showTab(SettingsTab::User);
    user("TxtTel")->setFocus(Qt::MouseFocusReason);
    // Typing into a user box counts as a change, just as the pattern boxes do.
    QTest::keyClicks(user("TxtTel"), "03-1234-5678");
    EXPECT_TRUE(w.frm.changed());
    // 21 full-width characters: one more than the card information's texts take.
    user("TxtAddress")->setText(QString(21, QChar(u'東')));
    // Moving to another tab lets the test show that OK brings the user tab back.
    w.showTab(SettingsTab::Seigyo);
    const std::string before = test::readBytes(w.folder.paths.configurationFile);
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    // The too-long message and the check request share one dialog, joined by a newline.
    EXPECT_EQ(w.dialogs.texts(),
              (std::vector<std::string>{GetMsg(msg::kTooLong20) + "\n" + GetMsg(msg::kCheckPlease)}));
    EXPECT_EQ(w.frm.tabStrip()->currentIndex(), TabIndex(SettingsTab::User));
    EXPECT_EQ(QApplication::focusWidget(), user("TxtAddress"));
    EXPECT_TRUE(w.frm.isVisible());
    EXPECT_EQ(test::readBytes(w.folder.paths.configurationFile), before);

    // Exactly 20 characters are accepted.
    user("TxtAddress")->setText(QString(20, QChar(u'東')));
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(w.frm.result(), QDialog::Accepted);
    const UserInformation saved = ReadConfiguration(w.folder.paths.configurationFile).user;
    EXPECT_EQ(saved.values[0], "株式会社サンプル");
    EXPECT_EQ(saved.values[4], QString(20, QChar(u'東')).toStdString());
    EXPECT_EQ(saved.values[5], "03-1234-5678");
    // The run prints and writes the new texts; they are settings, not an edit.
    EXPECT_EQ(w.document.configuration().user, saved);
    EXPECT_EQ(w.document.project().user, saved);
    // The user texts go to both the Configuration and the Project without an undo step or the
    // modified mark.
    EXPECT_FALSE(w.document.canUndo());
    EXPECT_FALSE(w.document.modified());
}

// When only a pattern time changes, OK asks nothing and builds no new data. It applies the time as
// a single undo step, and undo clears the modified mark again.
TEST(FrmSeting, ThePatternTimesAloneBecomeOneUndoableStep) {
    Window w;
    w.box("TxtBuzzerOn2")->setText("0.6");
    QTest::mouseClick(w.frm.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(w.dialogs.shown.empty());
    EXPECT_EQ(w.newDataMakes, 0);
    EXPECT_EQ(w.document.project().patterns.buzzer[2].on, "0.6");
    EXPECT_TRUE(w.document.modified());
    w.document.undo();
    EXPECT_EQ(w.document.project().patterns.buzzer[2].on, "0.1");
    EXPECT_FALSE(w.document.modified());
}

TEST(FrmSeting, TheFolderChooserFillsThePathAndCancellingChangesNothing) {
    Window w;
    w.showTab(SettingsTab::Data);
    // The second answer is empty, which stands for a cancelled chooser and leaves the box as it
    // was.
    w.dialogs.folderAnswers = {"/chosen/folder", ""};
    QTest::mouseClick(w.frm.cmdCardPath(), Qt::LeftButton);
    EXPECT_EQ(w.box("TxtCardPath")->text(), "/chosen/folder");
    QTest::mouseClick(w.frm.cmdCardPath(), Qt::LeftButton);
    EXPECT_EQ(w.box("TxtCardPath")->text(), "/chosen/folder");
    // Both open on the configured card data folder.
    EXPECT_EQ(w.dialogs.folderRequests, (std::vector<std::string>(2, w.folder.dir.path().string())));
}

TEST(FrmSeting, ReleaseNotesAndTheUserGuideOpenFromTheVersionTab) {
    Window w;
    // The notes are written with test::cp932Lines before the window reads them.
    test::writeBytes(w.folder.paths.releaseNotes, test::cp932Lines("一行目\n二行目\n"));
    w.showTab(SettingsTab::Version);
    QString notes;
    // The click below blocks in the modal release-notes window. This zero-delay callback runs
    // inside that window's loop, reads its text and presses its OK so the click returns.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<FrmDisp2*>(QApplication::activeModalWidget());
        if (!window)
            return;
        notes = window->txtDisp()->toPlainText();
        QTest::mouseClick(window->cmdOk(), Qt::LeftButton);
    });
    QTest::mouseClick(w.frm.cmdHistory(), Qt::LeftButton);
    // The final line break of the file does not appear in the shown text.
    EXPECT_EQ(notes, "一行目\n二行目");

    // The link points at the user guide shipped beside the program.
    EXPECT_TRUE(fs::exists(test::programFolder() / "UserGuide.html"));
    const QString label = w.frm.lblVersionUrl()->text();
    const QRegularExpressionMatch href = QRegularExpression("href=\"([^\"]+)\"").match(label);
    ASSERT_TRUE(href.hasMatch()) << label.toStdString();
    // The link's local file is the fixture's userGuide path, not the shipped copy checked above.
    EXPECT_EQ(QUrl(href.captured(1)).toLocalFile().toStdString(), w.folder.paths.userGuide.string());

    UrlRecorder opener;
    // Registering a handler sends QDesktopServices::openUrl for file addresses to opener.open, so
    // nothing is launched.
    QDesktopServices::setUrlHandler("file", &opener, "open");
    test::writeBytes(w.folder.paths.userGuide, "<html></html>");
    // Emitting linkActivated directly stands in for clicking the link.
    emit w.frm.lblVersionUrl()->linkActivated(href.captured(1));
    fs::remove(w.folder.paths.userGuide);
    emit w.frm.lblVersionUrl()->linkActivated(href.captured(1));  // missing: said, not opened
    QDesktopServices::unsetUrlHandler("file");
    // Only the call made while the guide existed opened it. The second call produced one message
    // that names the missing path.
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toLocalFile().toStdString(), w.folder.paths.userGuide.string());
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_NE(w.dialogs.shown[0].text.find(w.folder.paths.userGuide.string()), std::string::npos);
}

}  // namespace
}  // namespace vexa::gui

#include "FrmSetingTest.moc"
