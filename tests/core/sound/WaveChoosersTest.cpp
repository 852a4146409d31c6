// Choosing files and folders for registration, and the WaveRef they leave.
#include "core/sound/WaveChoosers.h"

#include "ScriptedDialogs.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

// The chooser is asked once per call: starting in the given folder, with a multiple selection and
// the wave filters. The paths come back in the chooser's order (B before A), not sorted.
TEST(WaveChoosers, FilesFromTheChooserStartingInWaveRef) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    test::ScriptedDialogs dialogs;
    dialogs.fileAnswers = {{folder + "/B.WAV", folder + "/A.WAV"}, {}};
    const auto paths = ChooseWaveFiles(dialogs, folder);
    EXPECT_EQ(paths, (std::vector<std::string>{folder + "/B.WAV", folder + "/A.WAV"}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].initialFolder, folder);
    EXPECT_EQ(dialogs.fileRequests[0].title, "ファイル選択");
    EXPECT_TRUE(dialogs.fileRequests[0].multiple);
    EXPECT_EQ(dialogs.fileRequests[0].filters, WaveFileFilters());
    // The second scripted answer is empty, which stands for a cancelled chooser and gives no
    // paths.
    EXPECT_TRUE(ChooseWaveFiles(dialogs, "/").empty());  // cancelled
    // WaveRef becomes the folder of the chosen files.
    EXPECT_EQ(WaveRefAfter(paths), folder);
}

TEST(WaveChoosers, TheImportsAudioFilterComesFirstThenWave) {
    // Each filter is a label, a bar, then space-separated patterns.
    EXPECT_EQ(WaveFileFilters(),
              (std::vector<std::string>{
                  "音声ファイル|*.wav *.wave *.aif *.aiff *.aifc *.flac *.mp3 *.ogg *.oga *.opus *.m4a *.mp4 *.aac",
                  "Wave Files (*.wav)|*.wav"}));
}

TEST(WaveChoosers, AFolderGivesItsAudioFilesByName) {
    test::TempDir dir;
    // "x.txt" and a file named just "mp3", which has no extension, are not audio files.
    for (const char* name : {"CHIME.WAV", "bell.wav", "x.txt", "Talk.MP3", "ann.flac", "mp3"})
        test::writeBytes(dir / name, "x");
    test::ScriptedDialogs dialogs;
    dialogs.folderAnswers = {dir.path().string() + "/", ""};
    // The result is sorted by name ignoring case (ann, bell, CHIME, Talk), and the extension test
    // ignores case too. A trailing slash in the answer still yields plain paths.
    EXPECT_EQ(ChooseWaveFolder(dialogs, dir.path().string()),
              (std::vector<std::string>{(dir / "ann.flac").string(), (dir / "bell.wav").string(),
                                        (dir / "CHIME.WAV").string(), (dir / "Talk.MP3").string()}));
    EXPECT_EQ(dialogs.folderRequests, std::vector<std::string>{dir.path().string()});
    // An empty folder answer counts as cancelled.
    EXPECT_TRUE(ChooseWaveFolder(dialogs, dir.path().string()).empty());
}

}  // namespace
}  // namespace vexa
