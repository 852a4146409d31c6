#pragma once
// The files of a folder, as full paths sorted by name: every regular file
// whose name passes a test of its extension, in any case ("CHIME.WAV" too:
// names on FAT cards are mostly upper case). The WAVE files are those whose
// name ends in ".wav".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// True for "a.wav", "A.WAV", "b.Wav"; false for "wav", ".wav.bak".
bool HasWaveExtension(std::string_view name);

// The folder's files (not those of its subfolders) whose name passes
// `accepted`; empty when the folder cannot be listed.
std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder, bool (*accepted)(std::string_view));

// The folder's WAVE files.
std::vector<std::string> ListWaveFiles(const std::filesystem::path& folder);

}  // namespace vexa
