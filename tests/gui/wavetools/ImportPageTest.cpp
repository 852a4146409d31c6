// The tools window's "取り込み" tab, offscreen, with the real audio
// libraries: the settings it opens with, a batch to its end with its result
// list, the stop button and closing the window during an import, which
// waits for the job. Jobs that must still be running when the test acts are
// held on the worker by a gate.
#include "gui/wavetools/FrmTools.h"

#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "WaveFileBytes.h"
#include "core/import/ImportSettings.h"
#include "core/sound/WaveRegistrationCheck.h"
#include "gui/wavetools/ImportPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace vexa::gui {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// This is the same builder as the registration test's, but with a 1000 Hz tone. For example, 1.0 s
// of 48 kHz stereo gives 48000 frames.
std::string toneWave(std::uint16_t channels, std::uint32_t rate, double seconds) {
    std::string data;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(8192 * std::sin(2 * M_PI * 1000 * i / rate)));
        for (int c = 0; c < channels; ++c)
            data += test::le16(static_cast<std::uint16_t>(v));
    }
    return test::riff(test::chunk("fmt ", test::pcmFormat(channels, rate, 16)) + test::chunk("data", data));
}

// Gate is a one-shot latch: hold() returns a callable that blocks until open() is called. Each
// callable keeps its own copy of the shared_future.
class Gate {
public:
    // promise_ is declared before opened_, so it is already constructed when its future is taken
    // here.
    Gate() : opened_(promise_.get_future().share()) {}
    // Opening in the destructor releases a job still held on the worker when a test ends early,
    // for example after a failed ASSERT.
    ~Gate() { open(); }
    std::function<void()> hold() {
        return [opened = opened_] { opened.wait(); };
    }
    void open() {
        // done_ prevents a second set_value, which std::promise would reject with future_error.
        // This lets open() be called by a test and again by the destructor.
        if (!done_)
            promise_.set_value();
        done_ = true;
    }

private:
    std::promise<void> promise_;
    std::shared_future<void> opened_;
    bool done_ = false;
};

// gate is declared last, so it is destroyed first. Any held job is released before frm is torn
// down.
struct Window {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    FrmTools frm{dialogs};
    ImportPage& page = *frm.importPage();
    Gate gate;

    Window() {
        // WaveRef points at the temporary folder, so the default import folder "取り込み" is created
        // beside it.
        test::writeBytes(dir / "vexacontrol.ini", "[System]\r\nWaveRef=" + dir.path().string() + "\r\n");
        // The last argument is false here, which leaves the stereo box disabled. The first test
        // re-applies the context with true and finds it enabled.
        frm.setImportContext(dir / "vexacontrol.ini", dir.path().string(), false);
        frm.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frm));
        // Selects the third tab, which is where the import page sits.
        frm.tabStrip()->setCurrentIndex(2);
    }
    std::string source(const std::string& name, const std::string& bytes) {
        test::writeBytes(dir / name, bytes);
        return (dir / name).string();
    }
    void waitForTheEnd() { EXPECT_TRUE(QTest::qWaitFor([&] { return !page.running(); }, 20000)); }
    // The cell must exist; item() returns null for an empty cell, and it is dereferenced here
    // without a check.
    QString cell(int row, int col) { return page.resultList()->item(row, col)->text(); }
};

TEST(ImportTab, OpensWithTheKeptSettingsAndTheFolderBesideWaveRef) {
    Window w;
    EXPECT_EQ(w.page.folderBox()->text().toStdString(), (w.dir / "取り込み").string());
    EXPECT_EQ(w.page.rateBox()->currentText(), "自動（最高 22.05KHz）");
    EXPECT_EQ(w.page.bitsBox()->currentText(), "16Bit");
    EXPECT_TRUE(w.page.loudnessBox()->isChecked());
    EXPECT_EQ(w.page.targetBox()->value(), -18.0);
    EXPECT_EQ(w.page.peakBox()->value(), -1.0);
    EXPECT_FALSE(w.page.stereoBox()->isEnabled());  // the settings do not allow stereo
    EXPECT_EQ(w.page.execButton()->text(), "取り込み実行");

    // These settings differ from the defaults in every checked field. Resetting loudnessTarget
    // turns loudness off, so the target box is disabled.
    ImportSettings kept;
    kept.folder = (w.dir / "elsewhere").string();
    kept.options.rate = 16000;
    kept.options.bits = 8;
    kept.options.loudnessTarget.reset();
    kept.options.trim = true;
    ASSERT_TRUE(WriteImportSettings(w.dir / "vexacontrol.ini", kept));
    w.frm.setImportContext(w.dir / "vexacontrol.ini", w.dir.path().string(), true);
    EXPECT_EQ(w.page.folderBox()->text().toStdString(), kept.folder);
    EXPECT_EQ(w.page.rateBox()->currentText(), "16.KHz");
    EXPECT_EQ(w.page.bitsBox()->currentText(), "8Bit");
    EXPECT_FALSE(w.page.loudnessBox()->isChecked());
    EXPECT_FALSE(w.page.targetBox()->isEnabled());
    EXPECT_TRUE(w.page.trimBox()->isChecked());
    EXPECT_TRUE(w.page.stereoBox()->isEnabled());
}

TEST(ImportTab, ABatchFillsTheListAndKeepsItsSettings) {
    Window w;
    // Three sources: a 48 kHz stereo tone to convert, an .mp3 whose bytes are not audio, and a 16
    // kHz mono tone.
    w.page.addSources({w.source("Morning Call.wav", toneWave(2, 48000, 1.0)), w.source("notes.mp3", "no sound"),
                       w.source("chime.wav", toneWave(1, 16000, 0.5))});
    w.page.trimBox()->setChecked(true);
    w.page.execButton()->click();  // the missing folder: Yes makes it
    // The folder question is answered during the click, so the batch is already running when
    // click() returns.
    EXPECT_TRUE(w.page.running());
    EXPECT_FALSE(w.frm.tabStrip()->isEnabled());
    EXPECT_FALSE(w.frm.cmdExit()->isEnabled());
    EXPECT_EQ(w.page.execButton()->text(), "取り込み停止");
    w.waitForTheEnd();

    ASSERT_EQ(w.page.resultList()->rowCount(), 3);
    EXPECT_EQ(w.cell(0, 0), "Morning Call.wav");
    // "Morning Call" becomes an eight-character upper-case name with the space dropped.
    EXPECT_EQ(w.cell(0, 1), "MORNINGC.WAV");
    EXPECT_EQ(w.cell(0, 2), "1.00");
    // The pattern accepts a measured −15.0 or −15.1 LUFS, and a result of −17.0, −17.9, −18.0 or
    // −18.9 LUFS.
    EXPECT_THAT(w.cell(0, 3).toStdString(), ::testing::MatchesRegex("−15\\.[01] → −1[78]\\.[09] LUFS"));
    EXPECT_EQ(w.cell(1, 0), "notes.mp3");
    EXPECT_EQ(w.cell(1, 1), "");
    EXPECT_THAT(w.cell(1, 5).toStdString(), HasSubstr("は取り込めません。"));
    EXPECT_EQ(w.cell(2, 0), "chime.wav");
    EXPECT_EQ(w.cell(2, 1), "CHIME.WAV");
    EXPECT_THAT(w.cell(2, 5).toStdString(), HasSubstr("16.KHz"));
    // Every note can be read whole: in its wrapped cell and as its tooltip.
    QTableWidget* results = w.page.resultList();
    for (int row = 0; row < 3; ++row) {
        const QTableWidgetItem* note = results->item(row, 5);
        EXPECT_EQ(note->toolTip(), note->text());
        const QRect cell = results->visualItemRect(note);
        // The width leaves 8 px for the cell's margins, and the 10000 px height leaves the wrap
        // unbounded. The wrapped text must then fit the row's height, and the cell must end inside
        // the viewport.
        const QRect needed = results->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 10000),
                                                                 Qt::TextWordWrap, note->text());
        EXPECT_LE(needed.height(), cell.height()) << row;
        EXPECT_LE(cell.right(), results->viewport()->width()) << row;
    }
    // One of the three sources, notes.mp3, failed, and the title counts it.
    EXPECT_EQ(w.page.progressFrame()->title(), "取り込みが終わりました（3 個のうち 1 個は取り込めませんでした）。");
    EXPECT_EQ(w.page.progressBar()->value(), 100);
    // The converted file must pass the same check that sound registration applies.
    EXPECT_TRUE(CheckWaveForRegistration((w.dir / "取り込み" / "MORNINGC.WAV").string(), false).accepted());
    ASSERT_EQ(w.dialogs.shown.size(), 2u);  // the folder question, then the note about the list
    EXPECT_THAT(w.dialogs.shown[0].text, HasSubstr("フォルダを作成しますか？"));
    EXPECT_THAT(w.dialogs.shown[1].text, HasSubstr("取り込めなかったファイルがあります。"));
    EXPECT_TRUE(w.frm.tabStrip()->isEnabled());
    EXPECT_TRUE(w.frm.cmdExit()->isEnabled());

    const ImportSettings kept = ReadImportSettings(w.dir / "vexacontrol.ini");
    // The default folder beside WaveRef is stored as an empty string, so it moves whenever WaveRef
    // does.
    EXPECT_EQ(kept.folder, "");  // the default beside WaveRef follows WaveRef
    EXPECT_TRUE(kept.options.trim);
}

TEST(ImportTab, NothingToImportIsRefusedAtTheList) {
    Window w;
    w.page.execButton()->click();
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.shown[0].text, "取り込むファイルが指定されていません。");
    EXPECT_FALSE(w.page.running());
    // A refusal for an empty list puts the focus back on the source list.
    EXPECT_TRUE(w.page.sourceList()->hasFocus());
}

TEST(ImportTab, TheStopButtonAsksAndAStoppedImportWritesNothing) {
    Window w;
    // The folder already exists, so no folder question comes before the stop questions.
    fs::create_directory(w.dir / "取り込み");
    w.page.addSources({w.source("a.wav", toneWave(1, 44100, 2.0))});
    // The gate is installed before the run, so the first job waits on the worker.
    w.page.setBeforeJob(w.gate.hold());
    w.page.execButton()->click();
    ASSERT_TRUE(w.page.running());
    // Answers are used in order: the first stop question gets No, the second Yes.
    w.dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};
    w.page.execButton()->click();  // No: it goes on
    EXPECT_TRUE(w.page.running());
    w.page.execButton()->click();  // Yes
    // The gate opens only after Yes, so the held job sees the stop before writing anything.
    w.gate.open();
    w.waitForTheEnd();
    EXPECT_EQ(w.dialogs.texts(), (std::vector<std::string>{"処理を中止してよろしいですか？", "処理を中止してよろしいですか？",
                                                           "ユーザーにより処理を中断しました。"}));
    EXPECT_EQ(w.page.progressFrame()->title(), "取り込みを中止しました。");
    // An empty folder shows that the stopped job wrote no partial file.
    EXPECT_TRUE(fs::is_empty(w.dir / "取り込み"));
}

TEST(ImportTab, ClosingDuringAnImportWaitsForItsEnd) {
    Window w;
    fs::create_directory(w.dir / "取り込み");
    w.page.addSources({w.source("a.wav", toneWave(1, 44100, 2.0))});
    w.page.setBeforeJob(w.gate.hold());
    w.page.execButton()->click();
    ASSERT_TRUE(w.page.running());
    // Closing asks the stop question, but the window stays open until the held job has ended.
    w.frm.reject();  // the stop question: Yes (the script's default)
    EXPECT_TRUE(w.frm.isVisible());
    w.gate.open();
    w.waitForTheEnd();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.frm.isVisible(); }, 5000));
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"処理を中止してよろしいですか？"});
    EXPECT_TRUE(fs::is_empty(w.dir / "取り込み"));
}

}  // namespace
}  // namespace vexa::gui
