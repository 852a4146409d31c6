/*
 * Accepts a folder the user names as a card only when it is the top of a mount, taking the device
 * and type from the mount table and the size from statvfs.
 */
#include "core/cardcheck/CardTopFolder.h"

#include "core/cardcheck/MountTable.h"

#include <sys/statvfs.h>

namespace vexa {

std::string CardTopFault(const std::filesystem::path& folder) {
    if (IsMountTop(folder))
        return {};
    return "「" + folder.string() + "」はカード（取り付けたファイルシステムの一番上のフォルダ）ではありません。";
}

std::optional<Volume> VolumeAtCardTop(const std::filesystem::path& folder, std::string& problem) {
    problem = CardTopFault(folder);
    if (!problem.empty())
        return std::nullopt;
    const std::optional<MountEntry> mount = MountOf(folder);
    if (!mount) {
        problem = "「" + folder.string() + "」のマウントを調べられません。";
        return std::nullopt;
    }
    Volume volume;
    volume.device = mount->source;
    volume.idType = mount->type;
    struct statvfs info {};
    // When statvfs fails, sizeBytes keeps the value Volume gives it, and the volume is still
    // returned.
    if (::statvfs(folder.c_str(), &info) == 0)
        volume.sizeBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    volume.mountPoints = {folder.string()};
    return volume;
}

}  // namespace vexa
