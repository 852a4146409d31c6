#pragma once
// How the sound registration window picks files: "ファイル選択" (the file
// chooser, several files, every audio file import takes, or only "*.wav")
// and "フォルダ選択" (every such audio file of a folder), both starting in
// WaveRef; and the WaveRef the choice leaves. Registration then offers to
// convert each file that is no WAVE file it can take as it is.
#include "core/ui/UserDialogs.h"

#include <string>
#include <vector>

namespace vexa {

// The filters of the file chooser: the audio files import takes first, then
// "Wave Files (*.wav)"; the patterns match upper-case names too.
std::vector<std::string> WaveFileFilters();

// The chosen files as full paths; empty when cancelled or refused.
std::vector<std::string> ChooseWaveFiles(UserDialogs& dialogs, const std::string& waveRef);
// The audio files of the chosen folder, sorted by name; empty when cancelled
// or when it holds none.
std::vector<std::string> ChooseWaveFolder(UserDialogs& dialogs, const std::string& waveRef);

// WaveRef after a choice: the folder of the first file.
std::string WaveRefAfter(const std::vector<std::string>& paths);

}  // namespace vexa
