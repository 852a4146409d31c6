// The file chooser of "ファイル選択" opens with the audio filter, which lists
// compressed audio and upper-case WAVE names; "*.wav" is the second filter.
#include "core/sound/WaveChoosers.h"
#include "gui/ui/QtUserDialogs.h"

#include "TestPaths.h"

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vexa::gui {
namespace {

// Each file contains only "x", because the dialog lists files by name alone.
TEST(WaveChooser, TheAudioFilterShowsEveryAudioFileInAnyCase) {
    test::TempDir dir;
    for (const char* name : {"CHIME.WAV", "bell.wav", "notes.txt", "Talk.MP3"})
        test::writeBytes(dir / name, "x");
    QStringList listed;
    QStringList filters;
    QString selected;
    // ChooseWaveFiles blocks inside the dialog's modal event loop. A zero-delay timer therefore
    // fires while the dialog is open; it inspects the dialog and then rejects it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        const auto names = [&] {
            QStringList out;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                out << view->model()->index(r, 0, view->rootIndex()).data().toString();
            // sort() is case-sensitive, so upper-case names come first: CHIME.WAV, Talk.MP3,
            // bell.wav.
            out.sort();
            return out;
        };
        // The directory model fills in asynchronously, so the test waits until the three audio
        // names appear.
        EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() >= 3; }, 5000));
        listed = names();
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        dialog->reject();
    });
    QtUserDialogs dialogs;
    // A rejected dialog yields an empty list of chosen files.
    EXPECT_TRUE(ChooseWaveFiles(dialogs, dir.path().string()).empty());
    EXPECT_EQ(listed, (QStringList{"CHIME.WAV", "Talk.MP3", "bell.wav"}));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(selected, filters[0]);
    // The filter text is streamed on failure so a wrong label shows up in the output.
    EXPECT_TRUE(filters[0].startsWith(QString::fromUtf8("音声ファイル"))) << filters[0].toStdString();
    EXPECT_EQ(filters[1], "Wave Files (*.wav)");
}

}  // namespace
}  // namespace vexa::gui
