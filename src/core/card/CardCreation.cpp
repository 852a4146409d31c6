/*
 * Writes a card's file set (the Control File, then each sound) into a work folder and swaps it in
 * for the Card Folder's contents. CreateCardFiles drives one Creation, whose run() goes in a fixed
 * order: measure names and sizes, locate the folders and settle leftovers of interrupted runs,
 * check free space, gather into a WorkFolder, check sizes and read back, sync, then hand the work
 * folder to SwapCardFiles. A Failure from any step ends the run as Failed. A stop request seen
 * while gathering or checking ends it as Stopped. The recovery text of settled leftovers is
 * attached to the result afterwards.
 */
#include "core/card/CardCreation.h"

#include "core/card/CardFileCopy.h"
#include "core/card/CardFolderName.h"
#include "core/card/CardProblems.h"
#include "core/card/CardSwapRecovery.h"
#include "core/card/FreeSpace.h"
#include "core/card/WorkFolder.h"
#include "core/config/Messages.h"
#include "core/files/FolderAt.h"
#include "core/files/InputFile.h"
#include "core/controlfile/ControlFileWriter.h"
#include "core/sound/WaveInspection.h"
#include "core/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using Outcome = CardCreationResult::Outcome;

// The bar in steps of the whole run, shown to Progress in percent.
class StepBar {
public:
    // maximum_ is at least 1, so the percent division cannot divide by zero. step_ is capped at
    // the maximum, so extra advances stay at 100. With maximum 4, the advances show 25, 50, 75 and
    // 100.
    StepBar(Progress& progress, int maximum) : progress_(progress), maximum_(std::max(maximum, 1)) {
        progress_.setValue(0);
    }
    void advance() {
        step_ = std::min(step_ + 1, maximum_);
        progress_.setValue(step_ * 100 / maximum_);
    }

private:
    Progress& progress_;
    int maximum_;
    int step_ = 0;
};

struct Failure {
    std::string problem;
};

// An empty source marks the Control File, whose bytes are held in controlBytes_ rather than read
// from disk. `bytes` is the size the copy must have when checked.
struct SetFile {
    std::string name;
    fs::path source;  // empty for the Control File
    std::uint64_t bytes = 0;
};

std::string nameProblem(const fs::path& shown) {
    return "「" + shown.string() + "」はカードに書けない名前です：フォルダーの中の１つの名前でなければなりません。";
}

std::string linkProblem(const fs::path& shown) {
    return "「" + shown.string() +
           "」はフォルダーへのシンボリックリンクです：コントロールデータはカードデータフォルダの中のフォルダーにだけ作成します。";
}

std::string leftoversText(const fs::path& shownPlace, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += "\n以前の作成の作業フォルダ「" + (shownPlace / name).string() + "」が残っています。";
    return text;
}

class Creation {
public:
    Creation(const CardJob& job, Progress& progress, SwapMethod method)
        : job_(job), progress_(progress), method_(method), bar_(progress, job.barMaximum()) {}

    CardCreationResult run() {
        progress_.setCaption(GetMsg(msg::kCardInitialising));
        if (auto failure = measure())
            return failed(*failure);
        if (auto failure = locate())
            return failed(*failure);
        if (auto failure = checkSpace())
            return failed(*failure);
        // place() was settled by locate(): the card data folder, or the Card Folder itself. The
        // work folder is handed over only after gather, check and flush have all passed.
        WorkFolder work(place(), shownPlace(), job_.folderName);
        if (!work.created())
            return failed({work.problem()});
        // A stop requested before any copying returns Stopped with no problem text.
        if (stopped())
            return {Outcome::Stopped, {}, {}};
        // gather and check return an empty Failure when they stop, so stopped_ decides between
        // Stopped and Failed. A copy that fails after a stop request also reports Stopped.
        if (auto failure = gather(work.fd()))
            return stopped_ ? CardCreationResult{Outcome::Stopped, {}, {}} : failed(*failure);
        if (auto failure = check(work.fd()))
            return stopped_ ? CardCreationResult{Outcome::Stopped, {}, {}} : failed(*failure);
        if (auto failure = flush(work.fd()))
            return failed(*failure);
        work.handOver();
        // With the work folder inside the Card Folder, the swap target is "." relative to place();
        // otherwise it is the Card Folder's name within the card data folder.
        const SwapPlaces places{place(), work.name(), inside_ ? "." : job_.folderName, job_.cardFolder, std::nullopt};
        if (std::string problem = SwapCardFiles(places, method_); !problem.empty())
            return failed({problem});
        return {Outcome::Completed, {}, {}};
    }

private:
    static CardCreationResult failed(const Failure& failure) { return {Outcome::Failed, failure.problem, {}}; }

    bool stopped() {
        if (progress_.stopRequested())
            stopped_ = true;
        return stopped_;
    }

    // inside_ is false until locate() sets it, so before then both methods name the card data
    // folder.
    int place() const { return inside_ ? card_.get() : data_.get(); }
    fs::path shownPlace() const { return inside_ ? job_.cardFolder : job_.cardDataFolder; }

    // The Control File's bytes and every source's size, before anything is
    // written; every name of the set is one plain name the card can use.
    std::optional<Failure> measure() {
        // The folder name is checked before anything else, so a bad name writes nothing.
        if (!IsPlainName(job_.folderName))
            return Failure{nameProblem(job_.cardFolder)};
        const auto text = ControlFileText(job_.project, job_.settings);
        if (!text)
            return Failure{WriteResult::failure(WriteProblem::InvalidContent, job_.cardFolder / job_.controlFileName)
                               .message};
        // The text is converted to CP932 once. These exact bytes are written, counted for free
        // space and compared on read-back.
        controlBytes_ = cp932::fromUtf8(*text);
        files_.push_back({job_.controlFileName, {}, controlBytes_.size()});
        for (const CardSound& sound : job_.sounds) {
            // stat follows links, so a link to a regular file is accepted, while a folder source
            // is refused as EISDIR. The size taken here is the size the copy must match later.
            struct stat info {};
            if (::stat(sound.source.c_str(), &info) != 0)
                return Failure{cardproblem::cannotRead(sound.source, errno)};
            if (!S_ISREG(info.st_mode))
                return Failure{cardproblem::cannotRead(sound.source, EISDIR)};
            files_.push_back({sound.fileName, sound.source, static_cast<std::uint64_t>(info.st_size)});
        }
        // The Control File's name goes through the same checks as each sound's, and the first
        // refusal ends measurement.
        for (const SetFile& file : files_) {
            if (!IsPlainName(file.name))
                return Failure{nameProblem(job_.cardFolder / file.name)};
            if (const CheckResult refusal = CheckCardFileName(file.name))
                return Failure{refusal->text};
        }
        return std::nullopt;
    }

    // Opens the card data folder, settles what interrupted creations left
    // there, and decides where the work folder goes: beside the Card Folder,
    // or inside it when it is a file system of its own or the card data
    // folder may not be written.
    std::optional<Failure> locate() {
        data_ = OpenFolder(job_.cardDataFolder);
        // ENOENT gets its own missing-folder message; other errors are described from errno.
        if (!data_)
            return Failure{errno == ENOENT ? cardproblem::missingFolder(job_.cardDataFolder)
                                           : WriteResult::fromError(errno, job_.cardDataFolder).message};
        // Leftovers in the card data folder are settled before the Card Folder is examined, and
        // those inside the Card Folder once it is opened. Their problems do not stop creation;
        // they appear in recoveryText.
        recovery_ = RecoverStaleWorkFolders(data_.get(), job_.cardDataFolder);
        struct stat status {};
        // A Card Folder that does not exist yet needs only a writable card data folder; card_
        // stays empty and inside_ stays false.
        if (!StatAt(data_.get(), job_.folderName, status)) {
            if (errno != ENOENT)
                return Failure{WriteResult::fromError(errno, job_.cardFolder).message};
            return checkWritable(data_.get(), job_.cardDataFolder);
        }
        // A symbolic link in place of the Card Folder is refused rather than followed.
        if (S_ISLNK(status.st_mode))
            return Failure{linkProblem(job_.cardFolder)};
        if (!S_ISDIR(status.st_mode))
            return Failure{cardproblem::notAFolder(job_.cardFolder)};
        card_ = OpenSubFolder(data_.get(), job_.folderName);
        if (!card_)
            return Failure{WriteResult::fromError(errno, job_.cardFolder).message};
        const CardRecovery inside = RecoverStaleWorkFolders(card_.get(), job_.cardFolder);
        recovery_.settled.insert(recovery_.settled.end(), inside.settled.begin(), inside.settled.end());
        recovery_.problems.insert(recovery_.problems.end(), inside.problems.begin(), inside.problems.end());
        if (auto failure = checkWritable(card_.get(), job_.cardFolder))
            return failure;
        // A folder bearing the name of a set file would be in the way of the swap, so it is
        // refused before anything is copied.
        for (const SetFile& file : files_) {
            struct stat entry {};
            if (StatAt(card_.get(), file.name, entry) && S_ISDIR(entry.st_mode))
                return Failure{cardproblem::folderInTheWay(job_.cardFolder / file.name)};
        }
        // The work folder goes inside the Card Folder when the Card Folder is on another file
        // system than the card data folder, or when the card data folder cannot be written. A
        // failed fstat counts as another file system.
        struct stat folder {}, parent {};
        const bool sameSystem = ::fstat(card_.get(), &folder) == 0 && ::fstat(data_.get(), &parent) == 0 &&
                                folder.st_dev == parent.st_dev;
        inside_ = !sameSystem || ::faccessat(data_.get(), ".", W_OK, AT_EACCESS) != 0;
        // Inside the Card Folder, the swap is forced to FileByFile, whatever method the caller
        // asked for.
        if (inside_)
            method_ = SwapMethod::FileByFile;
        return std::nullopt;
    }

    static std::optional<Failure> checkWritable(int folder, const fs::path& shown) {
        struct stat info {};
        // A folder with no write bit for anyone is refused before the access check. The access
        // check then uses the effective ids, and EROFS there is also reported as a read-only
        // folder.
        if (::fstat(folder, &info) == 0 && (info.st_mode & 0222) == 0)
            return Failure{cardproblem::readOnlyFolder(shown)};
        if (::faccessat(folder, ".", W_OK, AT_EACCESS) != 0)
            return Failure{errno == EROFS ? cardproblem::readOnlyFolder(shown)
                                          : WriteResult::fromError(errno, shown).message};
        return std::nullopt;
    }

    std::optional<Failure> checkSpace() {
        const auto space = FreeSpaceOf(place());
        if (!space)
            return Failure{WriteResult::fromError(errno, shownPlace()).message};
        std::vector<std::uint64_t> sizes;
        for (const SetFile& file : files_)
            sizes.push_back(file.bytes);
        // BytesOnDisk turns the sizes and the file system's block size into the space the set
        // needs. On shortage, any work folders still present in place() are listed after the
        // message.
        const std::uint64_t needed = BytesOnDisk(sizes, space->blockSize);
        if (needed > space->available)
            return Failure{cardproblem::noSpace(job_.cardFolder, needed, space->available) +
                           leftoversText(shownPlace(), WorkFoldersIn(place()))};
        return std::nullopt;
    }

    std::optional<Failure> gather(int work) {
        progress_.setCaption(GetMsg(msg::kCardWritingControl, job_.controlFileName));
        if (std::string problem =
                WriteCardFile(work, job_.controlFileName, controlBytes_, job_.cardFolder / job_.controlFileName);
            !problem.empty())
            return Failure{problem};
        bar_.advance();
        // files_[0] is the Control File, already written from memory, so copying starts at index
        // 1. Each finished file advances the bar one step.
        for (std::size_t i = 1; i < files_.size(); ++i) {
            // Checked before each copy; the empty Failure lets run() report Stopped.
            if (stopped())
                return Failure{};
            const CopyOutcome copy = CopyCardFile(files_[i].source, work, files_[i].name,
                                                  job_.cardFolder / files_[i].name, files_[i].bytes, progress_);
            // CopyCardFile can see a stop request partway through a file. Its flag is kept, so
            // run() reports Stopped even when that copy failed.
            stopped_ = copy.stopped;
            if (!copy.copied)
                return Failure{copy.problem};
            bar_.advance();
        }
        return std::nullopt;
    }

    // Each file of the set, in name order, has the size it must have; the
    // Control File reads back as written.
    std::optional<Failure> check(int work) {
        // Sorting pointers leaves files_ in its index order while the check goes by name.
        std::vector<const SetFile*> byName;
        for (const SetFile& file : files_)
            byName.push_back(&file);
        std::sort(byName.begin(), byName.end(), [](const SetFile* a, const SetFile* b) { return a->name < b->name; });
        for (const SetFile* file : byName) {
            if (stopped())
                return Failure{};
            progress_.setCaption(GetMsg(msg::kCardCopying, file->name));
            const fs::path shown = job_.cardFolder / file->name;
            if (file->source.empty()) {
                // The Control File is read back with its expected size as the limit, and it must
                // match byte for byte.
                InputFile copy(work, file->name, controlBytes_.size());
                const auto bytes = copy ? copy.readAll() : std::nullopt;
                if (!bytes || *bytes != controlBytes_)
                    return Failure{cardproblem::readBackMismatch(shown)};
            } else {
                struct stat info {};
                // Sounds are checked by size only. A missing or non-regular entry is reported with
                // an actual size of 0.
                const bool measured = StatAt(work, file->name, info) && S_ISREG(info.st_mode);
                if (!measured || static_cast<std::uint64_t>(info.st_size) != file->bytes)
                    return Failure{cardproblem::sizeMismatch(
                        shown, file->bytes, measured ? static_cast<std::uint64_t>(info.st_size) : 0)};
            }
            bar_.advance();
        }
        return std::nullopt;
    }

    // The new set reaches the disk before it replaces the old one.
    std::optional<Failure> flush(int work) {
        // syncfs flushes the whole file system holding the work folder. A failure here stops
        // before the swap touches the old set.
        if (::syncfs(work) != 0)
            return Failure{WriteResult::fromError(errno, job_.cardFolder).message};
        return std::nullopt;
    }

    const CardJob& job_;
    Progress& progress_;
    SwapMethod method_;
    StepBar bar_;
    bool stopped_ = false;
    bool inside_ = false;  // the work folder lives in the Card Folder
    std::string controlBytes_;
    // The Control File stays first, because gather writes index 0 from memory and copies from
    // index 1 on.
    std::vector<SetFile> files_;  // the Control File first, then the sounds in index order
    UniqueFd data_;               // the card data folder
    // Empty when the Card Folder did not exist at locate().
    UniqueFd card_;               // the Card Folder, when it exists
    CardRecovery recovery_;

public:
    std::string recoveryText() const { return CardRecoveryText(recovery_); }
};

}  // namespace

CardCreationResult CreateCardFiles(const CardJob& job, Progress& progress, SwapMethod method) {
    // recoveryText is read after run(), so it includes whatever locate() settled. A failure before
    // locate leaves an empty CardRecovery.
    Creation creation(job, progress, method);
    CardCreationResult result = creation.run();
    result.recovery = creation.recoveryText();
    return result;
}

Refusal CardFailureRefusal(const std::string& problem, bool folderChanged) {
    // folderChanged picks the closing line: one warns that the creation folder's contents were
    // rewritten and must not be used on a card, the other says they were not changed.
    return Refusal::error(msg::kControlDataFailed,
                          "\n" + problem +
                              (folderChanged ? "\n作成フォルダの内容は書き換えましたが、正しくありません。このままカードに使わないでください。"
                                             : "\n作成フォルダの内容は変更していません。"));
}

std::string ReplacedFolderLine(const std::filesystem::path& cardFolder) {
    // The leading newline lets several folders be appended to one message, one per line.
    return "\n" + cardFolder.string();
}

MessageRequest CardDoneMessage(const std::filesystem::path& cardFolder) {
    // The done text is followed by the Card Folder label, shown with a Warning icon and an OK
    // button only.
    return {GetMsg(msg::kCardDone) + GetMsg(msg::kCardFolderLabel, cardFolder.string() + "  "),
            GetMsg(msg::kCardDoneTitle), MessageIcon::Warning, MessageButtons::Ok};
}

}  // namespace vexa
