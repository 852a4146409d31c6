/*
 * Reads the kernel's /proc/self/mountinfo into entries and finds the mount a path lies on. The
 * path is made canonical and stat'ed; among the entries whose device number matches and whose
 * mount point leads the path, the longest mount point wins. IsMountTop uses that to tell whether a
 * folder is itself a mount point.
 */
#include "core/cardcheck/MountTable.h"

#include "core/files/InputFile.h"

#include <algorithm>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vexa {
namespace {

// A backslash followed by three octal digits becomes that byte, so \040 becomes a space; anything
// else is copied as it is.
std::string unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
            text += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 3)), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The fields of a line, apart at spaces only: the kernel writes a space, tab,
// line feed or backslash in a field as an octal escape, and any other byte
// (a carriage return, a vertical tab) as it is.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < line.size()) {
        // Runs of spaces yield no empty fields.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A mount point leads a path only at a separator: /media/card leads /media/card/x but not
// /media/cards.
bool isLeadingPart(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/")
        return true;
    return path == mountPoint || (path.starts_with(mountPoint) && path[mountPoint.size()] == '/');
}

}  // namespace

bool MountEntry::readOnly() const {
    std::istringstream in(options);
    for (std::string option; std::getline(in, option, ',');)
        if (option == "ro")
            return true;
    return false;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> table;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> parts = fields(line);
        // The optional fields end at a lone "-", searched from the seventh field on; the type and
        // source follow it. Lines with fewer than seven fields or nothing after the dash are
        // skipped.
        std::size_t dash = 6;
        while (dash < parts.size() && parts[dash] != "-")
            ++dash;
        if (parts.size() < 7 || dash + 2 >= parts.size())
            continue;
        MountEntry entry;
        const std::string& device = parts[2];
        // Field three is major:minor; a line whose numbers do not parse is skipped instead of
        // failing the whole table.
        const auto colon = device.find(':');
        if (colon == std::string::npos)
            continue;
        try {
            entry.major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
            entry.minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
        } catch (const std::exception&) {
            continue;
        }
        entry.mountPoint = unescaped(parts[4]);
        entry.options = parts[5];
        entry.type = parts[dash + 1];
        entry.source = unescaped(parts[dash + 2]);
        table.push_back(std::move(entry));
    }
    return table;
}

std::optional<MountEntry> MountOf(const std::vector<MountEntry>& table, dev_t device,
                                  const std::filesystem::path& realPath) {
    std::optional<MountEntry> best;
    const std::string path = realPath.string();
    for (const MountEntry& entry : table) {
        if (entry.major != ::major(device) || entry.minor != ::minor(device) || !isLeadingPart(entry.mountPoint, path))
            continue;
        // With >=, the later of two entries with equally long mount points wins.
        if (!best || entry.mountPoint.size() >= best->mountPoint.size())
            best = entry;
    }
    return best;
}

std::optional<MountEntry> MountOf(const std::filesystem::path& path) {
    struct stat info {};
    std::error_code error;
    const auto real = std::filesystem::canonical(path, error);
    if (error || ::stat(real.c_str(), &info) != 0)
        return std::nullopt;
    InputFile file("/proc/self/mountinfo", 16 * 1024 * 1024);
    const auto text = file ? file.readAll() : std::nullopt;
    if (!text)
        return std::nullopt;
    return MountOf(ParseMountInfo(*text), info.st_dev, real);
}

// A path is a mount top when its canonical form equals the mount point found for it; a failed
// canonical() or an unknown mount gives false.
bool IsMountTop(const std::filesystem::path& path) {
    std::error_code error;
    const auto real = std::filesystem::canonical(path, error);
    const auto mount = error ? std::nullopt : MountOf(real);
    return mount && mount->mountPoint == real.string();
}

}  // namespace vexa
