/*
 * Writes the set from the Card Folder onto a card, optionally checks it afterwards, and finishes
 * interrupted writes. WriteCardSet and WriteAndCheckCard take the card's write lock. SetWrite::run
 * then opens both folders, settles earlier writes, measures the new files, checks names to find
 * the old set, lists the card, checks free space, copies into a work folder, syncs and swaps file
 * by file. Any failure before the swap goes through ended(), which compares the card with that
 * listing. SettleCard, SettleCards and SettleAndCheckCard clear leftovers from interrupted writes
 * before a check or for mounted volumes.
 */
#include "core/cardcheck/CardSetWrite.h"

#include "core/card/CardFileCopy.h"
#include "core/card/CardFolder.h"
#include "core/card/CardFolderName.h"
#include "core/card/CardFolderSwap.h"
#include "core/text/CardNames.h"
#include "core/card/CardProblems.h"
#include "core/card/CardSwapRecovery.h"
#include "core/card/FreeSpace.h"
#include "core/card/WorkFolder.h"
#include "core/cardcheck/CardLock.h"
#include "core/cardcheck/MountTable.h"
#include "core/controlfile/ControlFileReader.h"
#include "core/files/FolderAt.h"
#include "core/files/WriteResult.h"
#include "core/sound/WaveInspection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <unistd.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using Outcome = CardSetWriteResult::Outcome;

// This is the card state for results that end before anything on the card changed.
constexpr const char* kUntouched = "カードの古いセットはそのままです。";
// A message quotes at most this many names. For 13 names it shows ten and then a count of 3 more.
constexpr std::size_t kNamesShown = 10;

struct NewFile {
    std::string name;
    std::uint64_t bytes = 0;
};

// What the card's top folder holds, entry by entry, as a failure is judged
// against: kind and size (moving a file aside and back keeps them; a FAT
// card may round its time stamps on the way).
using CardListing = std::map<std::string, std::pair<mode_t, off_t>>;

// Work entries are skipped, so this write's own work folder is never counted as a change; entries
// that cannot be stat'ed are left out as well.
CardListing listingOf(int card) {
    CardListing listing;
    for (const std::string& name : NamesIn(card)) {
        struct stat info {};
        if (IsWorkEntry(name) || !StatAt(card, name, info))
            continue;
        listing[name] = {info.st_mode & S_IFMT, info.st_size};
    }
    return listing;
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        list += "「" + names[i] + "」";
    if (names.size() > kNamesShown)
        list += "ほか " + std::to_string(names.size() - kNamesShown) + " 個";
    return list;
}

// Whether `path` is `folder` or lies inside it (links followed, as the kernel
// would to reach it).
bool isInside(const fs::path& path, const struct stat& folder) {
    // The path is resolved, then each ancestor up to the root is compared with the folder by
    // device and inode. The same folder reached by another spelling or alias therefore still
    // matches, and a path that cannot be resolved counts as outside.
    std::error_code error;
    fs::path at = fs::weakly_canonical(path, error);
    if (error)
        return false;
    for (;;) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0 && info.st_dev == folder.st_dev && info.st_ino == folder.st_ino)
            return true;
        // The walk stops at the root, or when parent_path no longer shortens the path.
        if (at == at.root_path() || at.parent_path() == at)
            return false;
        at = at.parent_path();
    }
}

class SetWrite {
public:
    // card is the caller's descriptor for the locked top folder; job and progress are held by
    // reference and must outlive run().
    SetWrite(const CardSetWriteJob& job, int card, Progress& progress) : job_(job), card_(card), progress_(progress) {}

    // Settling comes before measuring and name checks, so the old set is judged on a card with no
    // half-done write. before_ is taken after checkNames, so an earlier failure skips the
    // comparison in ended().
    CardSetWriteResult run() {
        if (std::string problem = open(); !problem.empty())
            return failed(problem);
        if (std::string problem = settle(); !problem.empty())
            return failed(problem);
        if (std::string problem = measure(); !problem.empty())
            return failed(problem);
        if (std::string problem = checkNames(); !problem.empty())
            return failed(problem);
        before_ = listingOf(card_);
        if (std::string problem = checkSpace(); !problem.empty())
            return failed(problem);
        // The copy goes into a work folder on the card while the old set stays in place until the
        // swap.
        WorkFolder work(card_, job_.card, kCardSetWorkStem);
        if (!work.created())
            return failed(work.problem());
        if (std::string problem = copy(work.fd()); !problem.empty())
            return stopped_ ? ended(Outcome::Stopped, {}) : failed(problem);
        // The whole card is flushed before any old file is replaced; a flush error fails the write
        // while the old set is still in place.
        if (::syncfs(card_) != 0)
            return failed(WriteResult::fromError(errno, job_.card).message);
        // This is the last point where a stop is honoured; once the swap starts it runs to its
        // end.
        if (progress_.stopRequested())
            return ended(Outcome::Stopped, {});
        progress_.setCaption("カードのファイルを入れ替えています");
        work.handOver();
        SwapPlaces places{card_, work.name(), ".", job_.card, oldSet_};
        if (std::string problem = SwapCardFiles(places, SwapMethod::FileByFile); !problem.empty())
            return failed(problem);
        ::syncfs(card_);
        CardSetWriteResult result{Outcome::Written, {}, {}, false, {}, recovery_};
        // An old file counts as removed only when no new file has the same folded name; otherwise
        // the new file replaced it.
        for (const std::string& name : oldSet_)
            if (newNames_.count(FoldedCardName(name)) == 0)
                result.removed.push_back(name);
        return result;
    }

private:
    // The end of a write that did not put the new set in place: what the
    // card holds now, read again, against what it held before.
    CardSetWriteResult ended(Outcome outcome, std::string problem) {
        // The card is reported untouched by default. An empty before_ means the failure came
        // before the card was listed.
        CardSetWriteResult result{outcome, std::move(problem), kUntouched, true, {}, recovery_};
        if (!before_)
            return result;  // nothing was written yet
        const CardListing now = listingOf(card_);
        if (now == *before_)
            return result;
        // Changed names are those that were present before and are now missing or differ in kind
        // or size, plus any entry that is new now.
        std::vector<std::string> changed;
        for (const auto& [name, facts] : *before_)
            if (const auto found = now.find(name); found == now.end() || found->second != facts)
                changed.push_back(name);
        for (const auto& [name, facts] : now)
            if (before_->count(name) == 0)
                changed.push_back(name);
        result.cardUntouched = false;
        result.cardState = "カードを元のセットに戻しきれていません（違っているファイル：" + quotedList(changed) +
                           "）。次にカードへ書き込むか確認するときに、カード上の記録をもとに元に戻します。"
                           "それまでこのカードを機器で使わないでください。";
        return result;
    }

    CardSetWriteResult failed(std::string problem) { return ended(Outcome::Failed, std::move(problem)); }

    std::string open() {
        source_ = OpenFolder(job_.cardFolder);
        if (!source_)
            return WriteResult::fromError(errno, job_.cardFolder).message;
        // Writability is tested with the effective IDs before anything is done; a read-only file
        // system gets its own message.
        if (::faccessat(card_, ".", W_OK, AT_EACCESS) != 0)
            return errno == EROFS ? cardproblem::readOnlyFolder(job_.card)
                                  : WriteResult::fromError(errno, job_.card).message;
        return {};
    }

    // An earlier write cut short is finished or undone before this one looks.
    std::string settle() {
        // The recovery text is kept even when there is no problem, and it goes into every later
        // result.
        const CardRecovery recovery = RecoverCardSetWrites(card_, job_.card);
        recovery_ = CardWriteRecoveryText(recovery);
        if (recovery.problems.empty())
            return {};
        return "前回中断されたカードへの書き込みを片付けられないため、書き込みません。\n" + recovery_;
    }

    // The set's files in the Card Folder: plain names, regular files, their sizes.
    std::string measure() {
        std::vector<std::string> names;
        for (const CardSound& sound : CardSounds(job_.project))
            names.push_back(sound.fileName);
        // The Control File comes after the sounds in files_, so it is also copied last.
        names.push_back(ControlFileName(job_.project.card.cardName));
        std::map<std::string, std::string> folded;
        for (const std::string& name : names) {
            if (!IsPlainName(name))
                return "「" + (job_.card / name).string() + "」はカードに書けない名前です。";
            if (const CheckResult refusal = CheckCardFileName(name))
                return refusal->text;
            // Two names with the same folded form are refused, because a FAT card would hold them
            // as one file.
            const auto [other, fresh] = folded.emplace(FoldedCardName(name), name);
            if (!fresh)
                return "「" + other->second + "」と「" + name +
                       "」は大文字と小文字だけが違う名前です：FAT のカードでは同じファイルになるため、書き込みません。";
            struct stat info {};
            // The stat goes through the Card Folder descriptor from open(); anything that is not a
            // regular file is reported as unreadable with EISDIR.
            if (!StatAt(source_.get(), name, info))
                return cardproblem::cannotRead(job_.cardFolder / name, errno);
            if (!S_ISREG(info.st_mode))
                return cardproblem::cannotRead(job_.cardFolder / name, EISDIR);
            files_.push_back({name, static_cast<std::uint64_t>(info.st_size)});
            newNames_.insert(FoldedCardName(name));
        }
        return {};
    }

    // Everything that would make the card's old set unclear, or a new file's
    // name unusable, refused before the card is touched; the old set found.
    std::string checkNames() {
        // Both containment checks compare against the open card descriptor's device and inode, not
        // against its path text.
        struct stat card {};
        if (::fstat(card_, &card) != 0)
            return WriteResult::fromError(errno, job_.card).message;
        if (isInside(job_.cardFolder, card))
            return "作成フォルダ「" + job_.cardFolder.string() + "」が書き込み先「" + job_.card.string() +
                   "」の中にあります：書き込み先にはカードの一番上のフォルダを指定してください。";
        if (!job_.sourceFile.empty() && isInside(job_.sourceFile, card))
            return "元のコントロールファイル「" + job_.sourceFile.string() + "」が書き込み先「" + job_.card.string() +
                   "」の中にあります：カードのファイルは書き込みで置き換わるため、書き込みません。";

        // Grouping the card's entries by folded name exposes entries whose names differ only in
        // case.
        std::map<std::string, std::vector<std::string>> onCard;  // folded name → the card's names
        std::vector<std::string> controlFiles;
        for (const std::string& name : NamesIn(card_)) {
            if (IsWorkEntry(name))
                continue;
            onCard[FoldedCardName(name)].push_back(name);
            if (IsControlFileName(name))
                controlFiles.push_back(name);
        }
        // More than one Control File leaves the old set unknown; none at all is accepted.
        if (controlFiles.size() > 1)
            return "書き込み先「" + job_.card.string() + "」にはコントロールファイルが " +
                   std::to_string(controlFiles.size()) + " 個あります（" + quotedList(controlFiles) +
                   "）：どれが古いセットか決められないため、書き込みません。カードでないフォルダを指定していないか確かめてください。";
        std::set<std::string> old;
        const auto regular = [this](const std::string& name) {
            struct stat info {};
            return StatAt(card_, name, info) && S_ISREG(info.st_mode);
        };
        // An existing file that matches a new name joins the old set. It must be a single regular
        // file, because a folder or link could not be replaced.
        for (const NewFile& file : files_) {
            const auto found = onCard.find(FoldedCardName(file.name));
            if (found == onCard.end())
                continue;
            if (found->second.size() > 1)
                return "カードには大文字と小文字だけが違う名前のファイル" + quotedList(found->second) +
                       "があります：FAT のカードでは同じ名前のため、書き込みません。";
            const std::string& name = found->second.front();
            if (!regular(name))
                return "「" + (job_.card / name).string() +
                       "」は通常のファイルではありません（フォルダかリンクなど）：新しいファイル「" + file.name +
                       "」を置けないため、書き込みません。";
            old.insert(name);  // replaced by the new file of that name
        }
        // The single Control File joins the old set, together with each sound it names that exists
        // on the card as a single regular file.
        if (!controlFiles.empty()) {
            const std::string& control = controlFiles.front();
            if (!regular(control))
                return "「" + (job_.card / control).string() + "」は通常のファイルではありません。";
            old.insert(control);
            Project previous;
            // Only the names are needed: the old WAVE files are never opened,
            // so a damaged one still counts as part of the old set.
            if (ParseControlFile(job_.card / control, previous, job_.settings).load)
                for (const CardSound& sound : CardSounds(previous)) {
                    const auto found = onCard.find(FoldedCardName(sound.fileName));
                    if (found != onCard.end() && found->second.size() == 1 && regular(found->second.front()))
                        old.insert(found->second.front());
                }
            // A Control File that cannot be read names no files: its sounds stay.
        }
        // Because it comes from a std::set, oldSet_ is sorted and has no duplicates.
        oldSet_.assign(old.begin(), old.end());
        return {};
    }

    std::string checkSpace() {
        // needed counts each new file rounded up to whole blocks. Old files are not counted as
        // free, because they stay until the swap, and each is shown rounded the same way: with
        // 4096-byte blocks, a 5000-byte file counts as 8192. The message suggests deleting the old
        // set only when the free space plus the old files would be enough.
        const auto space = FreeSpaceOf(card_);
        if (!space)
            return WriteResult::fromError(errno, job_.card).message;
        std::vector<std::uint64_t> sizes;
        for (const NewFile& file : files_)
            sizes.push_back(file.bytes);
        const std::uint64_t needed = BytesOnDisk(sizes, space->blockSize);
        if (needed <= space->available)
            return {};
        std::uint64_t replaced = 0;
        for (const std::string& name : oldSet_) {
            struct stat info {};
            if (StatAt(card_, name, info))
                replaced += (static_cast<std::uint64_t>(info.st_size) + space->blockSize - 1) / space->blockSize *
                            space->blockSize;
        }
        std::string text = cardproblem::noSpace(job_.card, needed, space->available);
        if (replaced > 0)
            text += "\n置き換える古いファイル（" + std::to_string(replaced) +
                    " バイト）は、新しいファイルがすべてカードに書けるまで残すため、空きに数えられません。" +
                    (needed <= space->available + replaced ? "古いセットをカードから削除してから書き込んでください。" : "");
        return text;
    }

    // A FUSE card driver may answer a full card with "no permission": said
    // with the driver's own code, so the user can look at both.
    std::string fuseNote(int error) const {
        // The note is added only for EPERM or EACCES on a mount whose type starts with "fuse".
        if (error != EPERM && error != EACCES)
            return {};
        const auto mount = MountOf(job_.card);
        if (!mount || !mount->type.starts_with("fuse"))
            return {};
        return std::string("\nカードのドライバー（") + mount->type + "）の返したエラーは " +
               (error == EPERM ? "EPERM" : "EACCES") + "（" + std::strerror(error) +
               "）です。FUSE でつないだカードでは、カードがいっぱいのときにもこのエラーになります。空き容量も確かめてください。";
    }

    std::string copy(int work) {
        // Progress is the share of the set's bytes copied so far: 30 of 120 MB gives 25. A set of
        // zero bytes shows 100.
        std::uint64_t total = 0, done = 0;
        for (const NewFile& file : files_)
            total += file.bytes;
        for (const NewFile& file : files_) {
            // A stop is checked before each file and inside CopyCardFile. stopped_ tells run() to
            // report Stopped, and the "stopped" text is never shown.
            if (progress_.stopRequested()) {
                stopped_ = true;
                return "stopped";
            }
            progress_.setCaption("カードへ書き込み中　" + file.name);
            const CopyOutcome copied =
                CopyCardFile(job_.cardFolder / file.name, work, file.name, job_.card / file.name, file.bytes, progress_);
            if (copied.stopped) {
                stopped_ = true;
                return "stopped";
            }
            if (!copied.copied)
                return copied.problem + fuseNote(copied.writeError);
            done += file.bytes;
            progress_.setValue(static_cast<int>(total == 0 ? 100 : done * 100 / total));
        }
        return {};
    }

    const CardSetWriteJob& job_;
    int card_;
    Progress& progress_;
    UniqueFd source_;
    std::vector<NewFile> files_;
    std::set<std::string> newNames_;  // folded
    std::vector<std::string> oldSet_;
    std::optional<CardListing> before_;
    std::string recovery_;
    bool stopped_ = false;
};

// A refused lock means nothing was done, so the card is reported untouched and there is no
// recovery text.
CardSetWriteResult lockRefused(const CardLock& lock) {
    return {Outcome::Failed, lock.problem, kUntouched, true, {}, {}};
}

}  // namespace

// Progress is reset before the lock, so a refused lock leaves it at 0.
CardSetWriteResult WriteCardSet(const CardSetWriteJob& job, Progress& progress) {
    progress.setValue(0);
    const CardLock lock = LockCard(job.card, CardLockKind::Write);
    if (!lock.locked())
        return lockRefused(lock);
    return SetWrite(job, lock.folder.get(), progress).run();
}

// Complete means the set was written and a check ran to its end with no finding of Error severity;
// warnings and notes do not count.
bool CardWriteAndCheck::complete() const {
    if (!write.written() || !check || check->stopped)
        return false;
    return std::none_of(check->findings.begin(), check->findings.end(),
                        [](const CardFinding& finding) { return finding.severity == Severity::Error; });
}

// The write lock is held until this function returns, so the check reads the card with no other
// writer in between.
CardWriteAndCheck WriteAndCheckCard(const CardSetWriteJob& job, VolumeService* service, Progress& progress) {
    progress.setValue(0);
    CardWriteAndCheck outcome;
    const CardLock lock = LockCard(job.card, CardLockKind::Write);
    if (!lock.locked()) {
        outcome.write = lockRefused(lock);
        return outcome;
    }
    outcome.write = SetWrite(job, lock.folder.get(), progress).run();
    if (!outcome.write.written())
        return outcome;
    CardVerifyRequest request;
    request.folder = job.card;
    request.project = job.project;
    request.settings = job.settings;
    progress.setCaption("カードを確認しています");
    outcome.check = VerifyCardFolder(request, service, progress);
    return outcome;
}

// The folder is first listed without a lock, and the scope closes that descriptor before any lock
// is taken. Only a card holding a work entry goes on to be locked and recovered; an unopenable
// folder has no names and returns an empty result.
CardSettling SettleCard(const fs::path& card) {
    {
        const UniqueFd folder = OpenFolder(card);
        const std::vector<std::string> names = folder ? NamesIn(folder.get()) : std::vector<std::string>{};
        if (std::none_of(names.begin(), names.end(), [](const std::string& name) { return IsWorkEntry(name); }))
            return {};
    }
    const CardLock lock = LockCard(card, CardLockKind::Write);
    // The third value is set when the lock failed for a reason other than another holder.
    if (!lock.locked())
        return {lock.problem, lock.busy, !lock.busy};
    // Leftovers on a card that cannot be written are reported instead of recovered.
    if (::faccessat(lock.folder.get(), ".", W_OK, AT_EACCESS) != 0)
        return {"「" + card.string() + "」には中断された書き込みが残っていますが、書き込みできないため片付けられません。", false,
                true};
    const CardRecovery recovery = RecoverCardSetWrites(lock.folder.get(), card);
    return {CardWriteRecoveryText(recovery), false, !recovery.problems.empty()};
}

std::vector<CardSettling> SettleCards(const std::vector<Volume>& volumes) {
    std::vector<CardSettling> said;
    for (const Volume& volume : volumes) {
        // Only the first mount point of each mounted volume is settled. Results with no text, and
        // busy cards, are dropped.
        if (volume.mountPoints.empty())
            continue;
        CardSettling settled = SettleCard(volume.mountPoints.front());
        if (!settled.text.empty() && !settled.busy)
            said.push_back(std::move(settled));
    }
    return said;
}

// Settling takes and releases its own write lock before the shared check lock is taken. If either
// step found the card busy, no check runs, and the lock's message is added only when settling was
// not busy, so a busy card is reported once.
SettledCardCheck SettleAndCheckCard(const CardVerifyRequest& request, VolumeService* service, Progress& progress) {
    SettledCardCheck run;
    const CardSettling settled = SettleCard(request.folder);
    run.said = settled.text;
    const CardLock lock = LockCard(request.folder, CardLockKind::Check);
    run.busy = settled.busy || lock.busy;
    if (run.busy) {
        if (!settled.busy)
            run.said += (run.said.empty() ? "" : "\n") + lock.problem;
        return run;
    }
    run.check = VerifyCardFolder(request, service, progress);
    return run;
}

}  // namespace vexa
