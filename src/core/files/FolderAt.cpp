/*
 * Wraps the *at system calls so that each operation names an entry relative to an open folder
 * descriptor. OpenSubFolder and RemoveTreeAt refuse a name that is not one plain entry with EINVAL
 * before any call. RemoveTreeAt combines StatAt, OpenSubFolder and NamesIn to go depth first,
 * removing a folder's contents before the folder itself.
 */
#include "core/files/FolderAt.h"

#include "core/files/FileFaults.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexa {
namespace {

// A plain entry is one path component: "a/b", "..", "." and "" are refused.
bool isPlainEntry(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

UniqueFd OpenFolder(const std::filesystem::path& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

UniqueFd OpenSubFolder(int folder, const std::string& name) {
    if (!isPlainEntry(name)) {
        errno = EINVAL;
        return {};
    }
#ifdef SYS_openat2
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    // The size of open_how is passed with it so the kernel knows which form of the struct it was
    // given.
    const long fd = ::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    if (fd >= 0)
        return UniqueFd(static_cast<int>(fd));
    // On ENOSYS or EPERM it falls back to openat; any other error, such as ELOOP for a link or
    // EXDEV for a path leaving the folder, is returned as it stands.
    if (errno != ENOSYS && errno != EPERM)  // EPERM: a seccomp filter that does not know the call
        return {};
#endif
    // Without RESOLVE_BENEATH, the plain-name check and O_NOFOLLOW still keep the open to one
    // entry that is not a link.
    return UniqueFd(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool StatAt(int folder, const std::string& name, struct stat& info) {
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ExistsAt(int folder, const std::string& name) {
    struct stat info {};
    return StatAt(folder, name, info);
}

std::vector<std::string> NamesIn(int folder, int& error) {
    std::vector<std::string> names;
    error = 0;
    // A new descriptor for "." is opened because fdopendir takes over its descriptor and closedir
    // closes it; `folder` stays open for the caller.
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        error = errno;
        return names;
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        error = errno;
        ::close(copy);
        return names;
    }
    // readdir returns null both at the end and on an error, so only errno tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    error = errno;  // 0 at the end of the folder, else why the reading stopped
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NamesIn(int folder) {
    int error = 0;
    return NamesIn(folder, error);
}

bool RemoveTreeAt(int folder, const std::string& name) {
    if (!isPlainEntry(name)) {
        errno = EINVAL;
        return false;
    }
    struct stat info {};
    // An entry that is already missing counts as removed.
    if (!StatAt(folder, name, info))
        return errno == ENOENT;
    // The status does not follow links, so a link to a folder is unlinked like a file, never
    // descended into.
    if (S_ISDIR(info.st_mode)) {
        const UniqueFd inside = OpenSubFolder(folder, name);
        if (!inside)
            return false;
        for (const std::string& entry : NamesIn(inside.get()))
            if (!RemoveTreeAt(inside.get(), entry))
                return false;
        return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    // The test fault for removal applies only to entries that are not folders.
    if (const int fault = TakeFileFault(FileCall::Remove)) {
        errno = fault;
        return false;
    }
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
}

void SyncFolder(int folder) { ::fsync(folder); }

}  // namespace vexa
