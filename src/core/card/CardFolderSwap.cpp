/*
 * Replaces the Card Folder's files with the set gathered in the hidden work folder, and later
 * finishes or undoes a swap that was cut short, guided by a record written before the Card Folder
 * is touched. Swap::run chooses the path. A Card Folder that does not exist yet is made by
 * renaming the work folder into place. Otherwise, Exchange swaps the two folders with
 * RENAME_EXCHANGE and brings the sub-folders back; when the file system refuses that, file-by-file
 * moves the old files into ".previous" inside the work folder and then moves the new files in.
 * SettleCardSwap reads the record to complete or revert, and finish removes the work folder and
 * then the record.
 */
#include "core/card/CardFolderSwap.h"

#include "core/text/CardNames.h"
#include "core/card/CardSwapRecord.h"
#include "core/card/WorkFolder.h"
#include "core/files/FileFaults.h"
#include "core/files/FolderAt.h"
#include "core/files/WriteResult.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <algorithm>
#include <unistd.h>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;
constexpr const char* kAside = ".previous";

std::string problemOf(int error, const fs::path& file) { return WriteResult::fromError(error, file).message; }

// The process's umask, read without changing it (other threads may create files).
mode_t currentUmask() {
    // The status file has a line "Umask:" followed by an octal value, hence base 8; when the file
    // cannot be read or has no such line, 022 is assumed.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            std::string value;
            status >> value;
            return static_cast<mode_t>(std::stoul(value, nullptr, 8));
        }
        // Skips the rest of the line, so that only the first word of each line is compared as a
        // key.
        status.ignore(1 << 16, '\n');
    }
    return 022;
}

// These errors are taken to mean the exchange cannot be done here, which sends the swap to
// file-by-file; any other error undoes the swap.
bool exchangeUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EXDEV || error == EBUSY || error == ENOTSUP;
}

int renameEntry(int fromFolder, const std::string& from, int toFolder, const std::string& to, unsigned flags) {
    if (const int fault = TakeFileFault(FileCall::Rename)) {
        errno = fault;
        return -1;
    }
    // Only a RENAME_NOREPLACE that fails with EINVAL falls back; every other failure returns -1
    // with errno as the call left it.
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), flags) == 0)
        return 0;
    if (flags != RENAME_NOREPLACE || errno != EINVAL)
        return -1;
    // A file system without RENAME_NOREPLACE: look first, then rename.
    if (ExistsAt(toFolder, to)) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str());
}

// Moves an entry of the same name from one folder to another, never over an
// existing one.
bool moveEntry(int from, int to, const std::string& name) {
    return renameEntry(from, name, to, name, RENAME_NOREPLACE) == 0;
}

bool isFolder(int folder, const std::string& name) {
    struct stat info {};
    return StatAt(folder, name, info) && S_ISDIR(info.st_mode);
}

// Work entries are skipped here and in cardFiles, so that no work folder or record is ever moved
// as part of a card.
std::vector<std::string> subFolders(int folder) {
    std::vector<std::string> names;
    for (const std::string& name : NamesIn(folder))
        if (isFolder(folder, name) && !IsWorkEntry(name))
            names.push_back(name);
    return names;
}

std::vector<std::string> cardFiles(int folder) {
    std::vector<std::string> names;
    for (const std::string& name : NamesIn(folder))
        if (!isFolder(folder, name) && !IsWorkEntry(name))
            names.push_back(name);
    return names;
}

// The names with the Control Files first (or last), the rest in their order.
std::vector<std::string> controlFilesFirst(std::vector<std::string> names, bool first = true) {
    // stable_partition keeps the order within each group: names [w1, C, w2], where only C is a
    // Control File, give [C, w1, w2], or [w1, w2, C] when first is false.
    std::stable_partition(names.begin(), names.end(),
                          [first](const std::string& name) { return IsControlFileName(name) == first; });
    return names;
}

// Moves every sub-folder from one folder to the other; the first failure's
// problem, naming the folder where it was going.
std::string moveSubFolders(int from, int to, const fs::path& shownTo) {
    // Stops at the first failure; the sub-folders moved before it stay where they were moved.
    for (const std::string& name : subFolders(from))
        if (!moveEntry(from, to, name))
            return problemOf(errno, shownTo / name);
    return {};
}

// The work folder and the record are removed once nothing in them is needed.
std::string finish(int place, const fs::path& shownPlace, const std::string& workFolder) {
    // The tree is removed before the record, so if its removal fails the record stays and the next
    // run settles again.
    if (!RemoveTreeAt(place, workFolder))
        return problemOf(errno, shownPlace / workFolder);
    ::unlinkat(place, SwapRecordName(workFolder).c_str(), 0);
    SyncFolder(place);
    return {};
}

std::string keptAside(const fs::path& shownPlace, const std::string& workFolder, const std::string& problem) {
    return problem + "\n元のファイルは「" + (shownPlace / workFolder / kAside).string() +
           "」に残っています。次のコントロールデータ作成で元に戻します。";
}

UniqueFd cardFolderFd(int place, const std::string& cardFolder) {
    // "." means the Card Folder is the place itself, which OpenSubFolder is not asked to open.
    if (cardFolder == ".")
        return UniqueFd(::openat(place, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return OpenSubFolder(place, cardFolder);
}

std::string settleExchange(int place, const fs::path& shownPlace, const std::string& workFolder,
                           const CardSwapRecord& record, bool undo) {
    // The record holds the work folder's device and inode, so a Card Folder entry with that
    // identity means the exchange happened and the old set now sits under the work folder's name.
    struct stat card {};
    const bool exchanged = StatAt(place, record.cardFolder, card) && card.st_dev == record.device &&
                           card.st_ino == record.inode;
    if (!exchanged)
        return finish(place, shownPlace, workFolder);  // the work folder still holds only the new set
    const fs::path shownCard = shownPlace / record.cardFolder;
    const UniqueFd old = OpenSubFolder(place, workFolder);
    const UniqueFd live = OpenSubFolder(place, record.cardFolder);
    if (!old || !live)
        return problemOf(errno, shownCard);
    // Finishing an exchange only brings across the old set's sub-folders, which are not part of
    // the card, and then cleans up.
    if (!undo) {
        if (std::string problem = moveSubFolders(old.get(), live.get(), shownCard); !problem.empty())
            return problem;
        return finish(place, shownPlace, workFolder);
    }
    // The sub-folders go back into the old set first, so that the exchange back returns them with
    // it.
    if (std::string problem = moveSubFolders(live.get(), old.get(), shownPlace / workFolder); !problem.empty())
        return problem;
    if (renameEntry(place, workFolder, place, record.cardFolder, RENAME_EXCHANGE) != 0)
        return problemOf(errno, shownCard);
    SyncFolder(place);
    return finish(place, shownPlace, workFolder);
}

std::string settleFiles(int place, const fs::path& shownPlace, const std::string& workFolder,
                        const CardSwapRecord& record, bool undo) {
    const fs::path shownCard = record.cardFolder == "." ? shownPlace : shownPlace / record.cardFolder;
    const UniqueFd work = OpenSubFolder(place, workFolder);
    // ENOENT means the work folder was already removed, so only the record was left behind.
    if (!work) {
        if (errno != ENOENT)
            return problemOf(errno, shownPlace / workFolder);
        ::unlinkat(place, SwapRecordName(workFolder).c_str(), 0);  // removed already: only the record was left
        return {};
    }
    const UniqueFd card = cardFolderFd(place, record.cardFolder);
    if (!card)
        return keptAside(shownPlace, workFolder, problemOf(errno, shownCard));
    // A file-by-file swap counts as done only when every new file listed in the record has left
    // the work folder; a partial swap is reverted even when undo is false.
    bool allMovedIn = true;
    for (const std::string& name : record.newFiles)
        allMovedIn = allMovedIn && !ExistsAt(work.get(), name);
    if (allMovedIn && !undo)
        return finish(place, shownPlace, workFolder);
    // New files are taken back out of the Card Folder Control Files first, and the old ones come
    // back from ".previous" Control Files last, so a Control File is never shown beside the other
    // set's WAVE files.
    for (const std::string& name : controlFilesFirst(record.newFiles))
        if (!ExistsAt(work.get(), name) && ExistsAt(card.get(), name) && !moveEntry(card.get(), work.get(), name))
            return keptAside(shownPlace, workFolder, problemOf(errno, shownCard / name));
    // No ".previous" means the swap was cut short before anything was moved aside, so there is
    // nothing to restore.
    if (const UniqueFd aside = OpenSubFolder(work.get(), kAside)) {
        for (const std::string& name : controlFilesFirst(NamesIn(aside.get()), false))
            if (!moveEntry(aside.get(), card.get(), name))
                return keptAside(shownPlace, workFolder, problemOf(errno, shownCard / name));
    }
    SyncFolder(card.get());
    return finish(place, shownPlace, workFolder);
}

// Holds descriptors for the work folder and the Card Folder over one run; p_ is a reference, so
// the SwapPlaces must outlive the Swap.
class Swap {
public:
    explicit Swap(const SwapPlaces& places) : p_(places) {}

    std::string run(SwapMethod method) {
        work_ = OpenSubFolder(p_.place, p_.workFolder);
        if (!work_)
            return problemOf(errno, p_.shownCardFolder);
        if (p_.cardFolder != "." && !ExistsAt(p_.place, p_.cardFolder))
            return intoNewFolder();
        card_ = cardFolderFd(p_.place, p_.cardFolder);
        if (!card_)
            return abandon(problemOf(errno, p_.shownCardFolder));
        if (method == SwapMethod::Exchange && p_.cardFolder != ".")
            return exchange();
        return fileByFile();
    }

private:
    // Nothing of the Card Folder was touched yet: the new set goes.
    std::string abandon(const std::string& problem) {
        work_.reset();
        ::unlinkat(p_.place, SwapRecordName(p_.workFolder).c_str(), 0);
        RemoveTreeAt(p_.place, p_.workFolder);
        return problem;
    }

    // The descriptors are closed before settling with undo set; the problem is returned together
    // with whatever settling could not put back.
    std::string undo(const std::string& problem) {
        work_.reset();
        card_.reset();
        const std::string left = SettleCardSwap(p_.place, shownPlace(), p_.workFolder, true);
        return left.empty() ? problem : problem + "\n" + left;
    }

    // The folder holding both the Card Folder and the work folder: the Card Folder's parent,
    // unless the Card Folder is the place itself.
    fs::path shownPlace() const {
        return p_.cardFolder == "." ? p_.shownCardFolder : p_.shownCardFolder.parent_path();
    }

    // Records the method, the Card Folder's name, the work folder's device and inode, and the
    // names of the new set, before anything in the Card Folder changes.
    bool writeRecord(CardSwapRecord::Method method) {
        struct stat set {};
        if (::fstat(work_.get(), &set) != 0)
            return false;
        CardSwapRecord record{method, p_.cardFolder, set.st_dev, set.st_ino, NamesIn(work_.get())};
        return WriteCardSwapRecord(p_.place, SwapRecordName(p_.workFolder), record);
    }

    // The new folder gets 0777 less the umask, as a fresh mkdir would; NOREPLACE keeps a folder
    // that appeared in the meantime.
    std::string intoNewFolder() {
        ::fchmod(work_.get(), 0777 & ~currentUmask());
        if (renameEntry(p_.place, p_.workFolder, p_.place, p_.cardFolder, RENAME_NOREPLACE) != 0)
            return abandon(problemOf(errno, p_.shownCardFolder));
        SyncFolder(p_.place);
        return {};
    }

    // The old folder's permission bits and owner are copied onto the work folder, so that the Card
    // Folder keeps them after the exchange.
    std::string exchange() {
        struct stat old {};
        if (::fstat(card_.get(), &old) != 0)
            return abandon(problemOf(errno, p_.shownCardFolder));
        ::fchmod(work_.get(), old.st_mode & 07777);
        if (::fchown(work_.get(), old.st_uid, old.st_gid) != 0) {
            // Another owner is kept only where the user may give the folder away.
        }
        if (!writeRecord(CardSwapRecord::Method::Exchange))
            return abandon(problemOf(errno, p_.shownCardFolder));
        if (renameEntry(p_.place, p_.workFolder, p_.place, p_.cardFolder, RENAME_EXCHANGE) != 0) {
            // fileByFile writes its own record over the Exchange one before it changes anything.
            if (exchangeUnsupported(errno))
                return fileByFile();
            return undo(problemOf(errno, p_.shownCardFolder));
        }
        SyncFolder(p_.place);
        // The descriptors follow the folders: `card_` is now the old set, `work_` the Card Folder.
        if (std::string problem = moveSubFolders(card_.get(), work_.get(), p_.shownCardFolder); !problem.empty())
            return undo(problem);
        SyncFolder(work_.get());
        work_.reset();
        card_.reset();
        finish(p_.place, shownPlace(), p_.workFolder);  // what it cannot remove, the next run does
        return {};
    }

    // The old files come from p_.oldFiles when that is given, and otherwise from listing the Card
    // Folder.
    std::string fileByFile() {
        if (!writeRecord(CardSwapRecord::Method::FileByFile))
            return abandon(problemOf(errno, p_.shownCardFolder));
        const std::vector<std::string> newFiles = controlFilesFirst(cardFiles(work_.get()), false);
        const std::vector<std::string> oldFiles = controlFilesFirst(p_.oldFiles ? *p_.oldFiles : cardFiles(card_.get()));
        if (::mkdirat(work_.get(), kAside, 0700) != 0)
            return undo(problemOf(errno, p_.shownCardFolder));
        const UniqueFd aside = OpenSubFolder(work_.get(), kAside);
        if (!aside)
            return undo(problemOf(errno, p_.shownCardFolder));
        // Old Control Files go aside first and new Control Files come in last; an old name that is
        // already absent is skipped.
        for (const std::string& name : oldFiles)
            if (ExistsAt(card_.get(), name) && !moveEntry(card_.get(), aside.get(), name))
                return undo(problemOf(errno, p_.shownCardFolder / name));
        for (const std::string& name : newFiles)
            if (!moveEntry(work_.get(), card_.get(), name))
                return undo(problemOf(errno, p_.shownCardFolder / name));
        SyncFolder(card_.get());
        work_.reset();
        card_.reset();
        finish(p_.place, shownPlace(), p_.workFolder);  // what it cannot remove, the next run does
        return {};
    }

    const SwapPlaces& p_;
    UniqueFd work_;
    UniqueFd card_;
};

}  // namespace

std::string SwapCardFiles(const SwapPlaces& places, SwapMethod method) { return Swap(places).run(method); }

// A leftover ".new" file from writing the record is removed whether or not a record can be read.
std::string SettleCardSwap(int place, const fs::path& shownPlace, const std::string& workFolder, bool undo) {
    const auto record = ReadCardSwapRecord(place, SwapRecordName(workFolder));
    ::unlinkat(place, (SwapRecordName(workFolder) + ".new").c_str(), 0);
    if (!record) {
        // Cut short before the Card Folder was touched: the folder holds only new files.
        const UniqueFd work = OpenSubFolder(place, workFolder);
        // A work folder holding sub-folders is kept and reported instead of removed.
        if (work && !subFolders(work.get()).empty())
            return "「" + (shownPlace / workFolder).string() + "」にはフォルダーが含まれているため、削除しませんでした。";
        return finish(place, shownPlace, workFolder);
    }
    if (record->method == CardSwapRecord::Method::Exchange)
        return settleExchange(place, shownPlace, workFolder, *record, undo);
    return settleFiles(place, shownPlace, workFolder, *record, undo);
}

}  // namespace vexa
