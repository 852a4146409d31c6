/*
 * Lists the mounted removable volumes and describes one as text. When the disk service is
 * available its own list is filtered and returned as it stands. Otherwise each /dev mount is
 * traced through the block folder to its disk, kept when that disk is removable, and given a size
 * and a label from the by-label links. The overload without a table reads /proc/self/mountinfo
 * itself.
 */
#include "core/cardcheck/RemovableVolumes.h"

#include "core/card/CapacityClass.h"

#include "core/files/InputFile.h"

#include <cstdio>
#include <set>

namespace vexa {
namespace {

namespace fs = std::filesystem;

// The text up to the first newline, or all of it when there is none; "" when the file cannot be
// opened or read.
std::string firstLine(const fs::path& file) {
    InputFile input(file, 4096);
    auto text = input ? input.readAll() : std::nullopt;
    if (!text)
        return {};
    return text->substr(0, text->find('\n'));
}

// sysfs size files count 512-byte sectors, so "31116288" gives 15931539456; text that is no
// number, an empty line included, gives 0 through the exception.
std::uint64_t sectorsToBytes(const std::string& text) {
    try {
        return std::stoull(text) * 512;
    } catch (const std::exception&) {
        return 0;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "MY\x20CARD" → "MY CARD", as udev escapes label names. The name is the
// file system's to choose: a "\x" without two hex digits stays as it is.
std::string unescapedLabel(const std::string& name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape counts only when two more bytes follow the "\x"; otherwise high is -1. In
        // "MY\x2G" the G is no hex digit, so low is -1 and the backslash is copied as it is.
        const int high = i + 3 < name.size() && name.compare(i, 2, "\\x") == 0 ? hexDigit(name[i + 2]) : -1;
        const int low = high >= 0 ? hexDigit(name[i + 3]) : -1;
        if (low >= 0) {
            text += static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

// Returns the unescaped name of the link whose target ends in the device name ("../../sdb1" →
// "sdb1"); "" when none matches.
std::string labelOf(const fs::path& byLabel, const std::string& device) {
    std::error_code error;
    for (fs::directory_iterator it(byLabel, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = fs::read_symlink(it->path(), error);
        if (!error && target.filename() == device)
            return unescapedLabel(it->path().filename().string());
        // Cleared so that an entry that is no link does not end the loop through its "!error"
        // test.
        error.clear();
    }
    return {};
}

// The disk holding the block device `name` ("sdb1" → "sdb"), "" when none.
std::string diskOf(const fs::path& sysBlock, const std::string& name) {
    std::error_code error;
    // A whole disk has its own folder; a partition's folder lies inside its disk's, as sdb/sdb1.
    if (fs::is_directory(sysBlock / name, error))
        return name;
    for (fs::directory_iterator it(sysBlock, error), end; !error && it != end; it.increment(error))
        if (fs::is_directory(it->path() / name, error))
            return it->path().filename().string();
    return {};
}

}  // namespace

std::vector<Volume> ListRemovableVolumes(const std::vector<MountEntry>& mounts, const SystemFolders& folders,
                                         VolumeService* service) {
    std::vector<Volume> volumes;
    if (service != nullptr && service->available()) {
        for (Volume& volume : service->volumes())
            if (volume.removable && !volume.mountPoints.empty())
                volumes.push_back(std::move(volume));
        return volumes;
    }
    std::set<std::string> seen;
    for (const MountEntry& mount : mounts) {
        // Each device counts once: a second mount of the same source is skipped, so a volume keeps
        // the first mount point in table order.
        if (!mount.source.starts_with("/dev/") || !seen.insert(mount.source).second)
            continue;
        const std::string name = fs::path(mount.source).filename().string();
        const std::string disk = diskOf(folders.sysBlock, name);
        if (disk.empty())
            continue;
        const bool removable = firstLine(folders.sysBlock / disk / "removable") == "1" || disk.starts_with("mmcblk");
        if (!removable)
            continue;
        Volume volume;
        volume.device = mount.source;
        volume.removable = true;
        volume.idType = mount.type;
        volume.mountPoints = {mount.mountPoint};
        // A partition reads the size file in its subfolder, e.g. sysBlock/sdb/sdb1/size.
        const fs::path sizeFile = disk == name ? folders.sysBlock / disk / "size" : folders.sysBlock / disk / name / "size";
        volume.sizeBytes = sectorsToBytes(firstLine(sizeFile));
        volume.label = labelOf(folders.byLabel, name);
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

std::vector<Volume> ListRemovableVolumes(VolumeService* service) {
    InputFile file("/proc/self/mountinfo", 16 * 1024 * 1024);
    const auto text = file ? file.readAll() : std::nullopt;
    return ListRemovableVolumes(text ? ParseMountInfo(*text) : std::vector<MountEntry>{}, SystemFolders{}, service);
}

std::string VolumeText(const Volume& volume) {
    const std::string size = AmountText(volume.sizeBytes);
    // Shape: place（label、size、type version、device）; an empty label drops with its separator, an
    // empty version with its space, and an unmounted volume is named by its device.
    std::string text = volume.mountPoints.empty() ? volume.device : volume.mountPoints.front();
    text += "（";
    if (!volume.label.empty())
        text += volume.label + "、";
    text += size;
    text += "、" + volume.idType + (volume.idVersion.empty() ? "" : " " + volume.idVersion) + "、" + volume.device + "）";
    return text;
}

}  // namespace vexa
