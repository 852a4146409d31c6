#include "core/card/CardFolder.h"

#include <system_error>

namespace vexa {
std::filesystem::path CardFolderPath(std::string_view cardPath, std::string_view folder) {
    // The folder creation makes inside the card data folder, whatever spaces
    // end its name ("D/ " is the folder " " in D).
    std::string path(cardPath);
    if (!cardPath.ends_with('/'))
        path += '/';
    return path + std::string(folder);
}

std::vector<CardSound> CardSounds(const Project& project) {
    std::vector<CardSound> sounds;
    if (!project.soundPresent)
        return sounds;
    for (const SoundEntry& entry : project.sounds)
        if (!entry.fileName.empty())
            sounds.push_back({entry.fileName, entry.sourcePath});
    return sounds;
}

std::uint64_t TotalSoundBytes(const Project& project) {
    std::uint64_t total = 0;
    for (const CardSound& sound : CardSounds(project)) {
        std::error_code error;
        const auto size = std::filesystem::file_size(sound.source, error);
        if (!error)
            total += size;
    }
    return total;
}

}  // namespace vexa
