// The main window redraws what a step changed, once: a committed cell its
// line only (the header and the memo stay as they are), the SOUND key's OK
// the grid once, an undo of a header the header only.
#include "gui/app/FrmMain.h"
#include "gui/editor/FgProgramView.h"
#include "gui/editor/ProgramGridModel.h"
#include "gui/editor/ProgramTableView.h"
#include "gui/editor/SheetHeaderFrame.h"
#include "gui/sound/FrmSound.h"

#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "WaveFileBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vexa::gui {
namespace {

// The header and memo are shown, so a test can check that the header's volume list was not
// redrawn.
Configuration configuration() {
    Configuration c;
    c.settings.maxLine = 95;
    c.settings.addFunction1 = 1;  // the header and the memo are shown
    return c;
}

// Builds a main window over a document whose first sheet has volume 2 and a name, and keeps the
// grid's model for signal spies.
struct Window {
    test::TempDir dir;
    Document document{configuration()};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<FrmMain> frm;
    QAbstractItemModel* model = nullptr;

    Window() {
        Project p = document.project();
        p.sheets[0].header.volume = 2;  // showing the header again moves the list through 0
        p.sheets[0].header.name = "平日";
        document.replaceProject(p);
        // ScriptedDialogs answer the window's dialogs instead of a user, such as the file picked
        // in SoundOkRedrawsTheGridOnce.
        frm = std::make_unique<FrmMain>(ProgramPaths::forFolder(test::programFolder().string()), document, &dialogs);
        frm->show();
        model = frm->programGrid()->table()->model();
    }
};

// Three spies count what a step redraws: dataChanged for cell ranges, modelReset for a whole-grid
// rebuild, and the volume combo's index changes for a header redraw.
TEST(ChangeRefresh, ACommittedCellRedrawsItsLineOnceAndLeavesTheHeader) {
    Window w;
    QSignalSpy cells(w.model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(w.model, &QAbstractItemModel::modelReset);
    QSignalSpy volume(w.frm->headerFrame()->cmbVolume(), &QComboBox::currentIndexChanged);

    const int line = 6;
    // The commit must reach the document and emit one dataChanged whose first and last index are
    // both on row 6.
    ASSERT_TRUE(w.model->setData(w.model->index(line, gridcol::kLedTime), "1.5", Qt::EditRole));
    ASSERT_EQ(w.document.project().sheets[0].lines[line].ledTime, "1.5");
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toModelIndex().row(), line);
    EXPECT_EQ(cells[0][1].toModelIndex().row(), line);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(volume.count(), 0);

    // Its undo again only that line; a header's undo only the header.
    w.frm->undoAction()->trigger();
    ASSERT_EQ(cells.count(), 2);
    EXPECT_EQ(cells[1][0].toModelIndex().row(), line);
    EXPECT_EQ(cells[1][1].toModelIndex().row(), line);

    SheetHeader header = w.document.project().sheets[0].header;
    header.volume = 1;
    // Changing the volume from 2 to 1 reaches the combo, but the grid gets no further dataChanged
    // and no reset.
    EditSheetHeader(w.document, SheetEditKind::Header, 0, header);
    EXPECT_EQ(w.frm->headerFrame()->cmbVolume()->currentIndex(), 1);
    EXPECT_EQ(cells.count(), 2);
    EXPECT_EQ(resets.count(), 0);
}

TEST(ChangeRefresh, SoundOkRedrawsTheGridOnce) {
    Window w;
    test::writeBytes(w.dir / "CHIME.WAV", test::pcmWave(1, 22050, 16, 22050));
    w.dialogs.fileAnswers = {{(w.dir / "CHIME.WAV").string()}};
    QSignalSpy cells(w.model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(w.model, &QAbstractItemModel::modelReset);
    QSignalSpy volume(w.frm->headerFrame()->cmbVolume(), &QComboBox::currentIndexChanged);

    bool sawWindow = false;
    // runToolbarKey does not return while the modal Sound window is open, so this timer runs
    // inside its event loop: it picks the wave through the scripted file answer, waits up to 5 s
    // for registering to finish, then presses OK.
    QTimer::singleShot(0, [&] {
        auto* sound = qobject_cast<FrmSound*>(QApplication::activeModalWidget());
        sawWindow = sound != nullptr;
        if (!sound)
            return;
        QTest::mouseClick(sound->cmdWave(0), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sound->registering(); }, 5000));
        QTest::mouseClick(sound->cmdOk(), Qt::LeftButton);
    });
    w.frm->runToolbarKey(ToolbarKey::Sound);
    ASSERT_TRUE(sawWindow);
    ASSERT_EQ(w.document.project().sounds.size(), 1u);
    // A single dataChanged from row 0 to the last row redraws the whole grid without a model
    // reset, and the header is left alone.
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(cells[0][1].toModelIndex().row(), w.model->rowCount() - 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(volume.count(), 0);
}

}  // namespace
}  // namespace vexa::gui
