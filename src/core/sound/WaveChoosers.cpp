/*
 * Turns the two choosers into path lists: the file chooser's selection is split into paths, the
 * chosen folder is listed through ListFolderFiles, and WaveRefAfter takes the next starting folder
 * from the result.
 */
#include "core/sound/WaveChoosers.h"

#include "core/config/Messages.h"
#include "core/import/ImportBatch.h"
#include "core/sound/WaveFolderListing.h"
#include "core/text/TextRules.h"
#include "core/ui/FileChoosers.h"

namespace vexa {

std::vector<std::string> WaveFileFilters() { return {ImportAudioFilter(), "Wave Files (*.wav)|*.wav"}; }

std::vector<std::string> ChooseWaveFiles(UserDialogs& dialogs, const std::string& waveRef) {
    const std::string selection =
        OpenFileDialog(dialogs, true, WaveFileFilters(), waveRef, GetMsg(msg::kChooseFileTitle));
    std::vector<std::string> paths;
    // An empty selection, as after a cancel, gives no paths, and SplitSelection is not called.
    if (!selection.empty())
        SplitSelection(selection, paths);
    return paths;
}

std::vector<std::string> ChooseWaveFolder(UserDialogs& dialogs, const std::string& waveRef) {
    const std::string folder = BrowseFolder(dialogs, waveRef);
    if (folder.empty())
        return {};
    // The test is HasImportExtension, so every audio file import takes is listed, not only ".wav"
    // files.
    return ListFolderFiles(folder, HasImportExtension);
}

std::string WaveRefAfter(const std::vector<std::string>& paths) {
    if (paths.empty())
        return {};
    std::string folder;
    SplitPath(paths.front(), folder);
    return folder;
}

}  // namespace vexa
