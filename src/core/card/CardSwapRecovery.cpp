/*
 * Scans a folder's entries for work folders and for swap records whose folder is gone, asks a
 * staleness test whether a writer could still be at each one, and settles each stale one with
 * SettleCardSwap without undo. Settled paths and problems are gathered into a CardRecovery. The
 * card data folder and each plain sub-folder of it are scanned this way, and the recovery texts
 * turn the result into one message.
 */
#include "core/card/CardSwapRecovery.h"

#include "core/card/CardFolderSwap.h"
#include "core/card/WorkFolder.h"
#include "core/files/FolderAt.h"
#include "core/files/TemporaryName.h"

#include <sys/stat.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;

// A failed stat counts as not a folder, so an entry that vanished during the scan is skipped.
bool isFolder(int folder, const std::string& name) {
    struct stat info {};
    return StatAt(folder, name, info) && S_ISDIR(info.st_mode);
}

void append(CardRecovery& into, CardRecovery from) {
    into.settled.insert(into.settled.end(), from.settled.begin(), from.settled.end());
    into.problems.insert(into.problems.end(), from.problems.begin(), from.problems.end());
}

// The work folders (and records whose folder is gone) directly in `place`
// that `stale` says no running writer owns, settled.
template <class Stale>
CardRecovery recoverWorkFolders(int place, const fs::path& shownPlace, Stale stale) {
    CardRecovery recovery;
    // A record and its folder can both be listed; the record is skipped while its folder exists,
    // so each swap is settled once, through the folder's entry.
    for (const std::string& name : NamesIn(place)) {
        std::string workFolder = name;
        if (const auto ofRecord = WorkFolderOfRecord(name)) {
            if (ExistsAt(place, *ofRecord))
                continue;  // settled with its folder
            workFolder = *ofRecord;  // a record whose folder is gone: the swap had ended
        } else if (!WorkFolderOwner(name) || !isFolder(place, name)) {
            continue;
        }
        if (!stale(workFolder))
            continue;
        if (std::string problem = SettleCardSwap(place, shownPlace, workFolder, false); !problem.empty())
            recovery.problems.push_back(problem);
        else
            recovery.settled.push_back(shownPlace / workFolder);
    }
    return recovery;
}

// A name without a parsable process id is never stale by this test.
bool ownerHasEnded(const std::string& workFolder) {
    const auto owner = WorkFolderOwner(workFolder);
    return owner && ProcessHasEnded(*owner);
}

}  // namespace

CardRecovery RecoverStaleWorkFolders(int place, const fs::path& shownPlace) {
    return recoverWorkFolders(place, shownPlace, ownerHasEnded);
}

CardRecovery RecoverCardSetWrites(int lockedCard, const fs::path& shownCard) {
    RemoveStaleTemporaries(lockedCard);
    return recoverWorkFolders(lockedCard, shownCard, [](const std::string& workFolder) {
        return IsCardSetWorkFolder(workFolder) || ownerHasEnded(workFolder);
    });
}

CardRecovery RecoverInterruptedCards(const fs::path& cardDataFolder) {
    CardRecovery recovery;
    const UniqueFd data = OpenFolder(cardDataFolder);
    // A card data folder that cannot be opened gives an empty recovery, not a problem.
    if (!data)
        return recovery;
    append(recovery, RecoverStaleWorkFolders(data.get(), cardDataFolder));
    for (const std::string& name : NamesIn(data.get())) {
        // Work folders were settled by the first scan; only real sub-folders are opened, and one
        // that cannot be opened is passed over.
        if (WorkFolderOwner(name) || !isFolder(data.get(), name))
            continue;
        if (const UniqueFd card = OpenSubFolder(data.get(), name))
            append(recovery, RecoverStaleWorkFolders(card.get(), cardDataFolder / name));
    }
    return recovery;
}

std::vector<std::string> WorkFoldersIn(int place) {
    std::vector<std::string> names;
    for (const std::string& name : NamesIn(place))
        if (WorkFolderOwner(name) && isFolder(place, name))
            names.push_back(name);
    return names;
}

namespace {

// The heading appears only when something was settled; problems follow one per line. For example,
// one settled folder and one problem give the heading, the path and the problem on three lines.
std::string recoveryText(const CardRecovery& recovery, const std::string& settled) {
    std::string text;
    if (!recovery.settled.empty()) {
        text = settled;
        for (const fs::path& folder : recovery.settled)
            text += "\n" + folder.string();
    }
    for (const std::string& problem : recovery.problems)
        text += (text.empty() ? "" : "\n") + problem;
    return text;
}

}  // namespace

std::string CardRecoveryText(const CardRecovery& recovery) {
    return recoveryText(recovery, "前回中断されたコントロールデータ作成の作業フォルダを片付けました（作成フォルダは元のファイルか新しいファイルのどちらか一方だけになっています）。");
}

std::string CardWriteRecoveryText(const CardRecovery& recovery) {
    return recoveryText(recovery, "前回中断されたカードへの書き込みを片付けました（カードは古いセットか新しいセットのどちらか一方だけになっています）。");
}

}  // namespace vexa
