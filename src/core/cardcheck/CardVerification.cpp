/*
 * Checks a card folder in one Verifier run. The run opens the folder as a descriptor and lists its
 * names, then picks the Project: the one given, or the one loaded from the single Control File
 * found. With it, the run compares the Control File's bytes, checks each WAVE file and the
 * capacity, then the names and the free space, collecting findings in order. Each step is skipped
 * once a stop is heard, and the findings made so far are returned with the stop flag.
 */
#include "core/cardcheck/CardVerification.h"

#include "core/card/CapacityClass.h"
#include "core/card/CardFolder.h"
#include "core/text/CardNames.h"
#include "core/cardcheck/FileComparison.h"
#include "core/files/FolderAt.h"
#include "core/files/InputFile.h"
#include "core/files/SameFile.h"
#include "core/controlfile/ControlFileReader.h"
#include "core/controlfile/ControlFileWriter.h"
#include "core/model/SheetUse.h"
#include "core/sound/SoundFacts.h"
#include "core/sound/WaveInspection.h"
#include "core/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/statvfs.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;

std::string bytesText(std::uint64_t bytes) { return std::to_string(bytes) + " バイト"; }

// Every message box of the loader becomes a finding about the Control File.
class FindingDialogs final : public UserDialogs {
public:
    FindingDialogs(CardFindings& findings, std::string file) : findings_(findings), file_(std::move(file)) {}
    // Error icons stay errors and every other icon becomes a warning. The answer comes from
    // DismissedAnswer for the request's buttons, so the loader goes on without waiting for a user.
    MessageAnswer showMessage(const MessageRequest& request) override {
        const Severity severity = request.icon == MessageIcon::Error ? Severity::Error : Severity::Warning;
        findings_.push_back({severity, file_, request.text});
        return DismissedAnswer(request.buttons);
    }
    // Nothing is ever chosen: the check has no user to ask.
    std::vector<std::string> chooseFiles(const FileChooserRequest&) override { return {}; }
    std::string chooseFolder(const std::string&) override { return {}; }

private:
    CardFindings& findings_;
    std::string file_;
};

// One Verifier serves one run: its members carry the descriptor, the names, the Control File's
// name and the set's file names from one step to the next, so run() is called once.
class Verifier {
public:
    Verifier(const CardVerifyRequest& request, Progress& progress) : request_(request), progress_(progress) {}

    CardVerification run() {
        // File system findings are added before the folder is opened, so they are reported even
        // when the folder cannot be read.
        if (request_.fileSystem)
            add(FileSystemFindings(*request_.fileSystem));
        folder_ = OpenFolder(request_.folder);
        if (!folder_) {
            error(request_.folder, "フォルダを開けません：" + std::string(std::strerror(errno)) + "。");
            return finish();
        }
        // NamesIn reports a failed listing through this errno value; 0 means the whole listing was
        // read.
        int unreadable = 0;
        names_ = NamesIn(folder_.get(), unreadable);
        if (unreadable != 0) {
            error(request_.folder, "フォルダの中を読めません：" + std::string(std::strerror(unreadable)) +
                                       (unreadable == EACCES ? "（このユーザーにはフォルダを開く権限がありません）。" : "。"));
            return finish();
        }
        // Without a Project only the name and free-space steps run; with one, the Control File is
        // compared only when it is present on the card.
        const std::optional<Project> project = chooseProject();
        haveProject_ = project.has_value();
        if (project) {
            if (controlPresent_ && !stopHeard())
                checkControlFile(*project);
            if (!stopHeard())
                checkSounds(*project);
            // Capacity, names and free space belong to the whole card, so a set-only read-back
            // skips them.
            if (request_.scope == CheckScope::Card && !stopHeard())
                checkCapacity(*project);
        }
        if (request_.scope == CheckScope::Card) {
            if (!stopHeard())
                checkNames();
            if (!stopHeard())
                checkFreeSpace();
        }
        return finish();
    }

private:
    CardVerification finish() { return {std::move(findings_), stopped_}; }

    // The user's stop, heard between the steps and between the files of one.
    bool stopHeard() {
        // The flag is sticky: once a stop is seen, the short-circuit returns true without asking
        // progress again.
        stopped_ = stopped_ || progress_.stopRequested();
        return stopped_;
    }

    void add(const CardFindings& more) { findings_.insert(findings_.end(), more.begin(), more.end()); }
    void error(const fs::path& file, std::string text) { findings_.push_back({Severity::Error, file.string(), std::move(text)}); }
    void warning(const fs::path& file, std::string text) {
        findings_.push_back({Severity::Warning, file.string(), std::move(text)});
    }
    void note(const fs::path& file, std::string text) { findings_.push_back({Severity::Note, file.string(), std::move(text)}); }

    fs::path shown(const std::string& name) const { return request_.folder / name; }
    // binary_search requires names_ to be sorted, as NamesIn is taken to list them.
    bool present(const std::string& name) const { return std::binary_search(names_.begin(), names_.end(), name); }

    // The Project to compare with, and the Control File's name on the card.
    std::optional<Project> chooseProject() {
        std::vector<std::string> controlFiles;
        for (const std::string& name : names_)
            if (IsControlFileName(name))
                controlFiles.push_back(name);
        // A given Project fixes the Control File's name from its card name. Other Control Files
        // are errors only on a whole-card check, since a set-only read-back looks at its own files
        // alone.
        if (request_.project) {
            controlName_ = ControlFileName(request_.project->card.cardName);
            if (request_.scope == CheckScope::Card)
                for (const std::string& name : controlFiles)
                    if (name != controlName_)
                        secondControlFile(name);
            // A missing Control File is an error, but the Project is still returned so the WAVE
            // files are checked anyway.
            controlPresent_ = present(controlName_);
            if (!controlPresent_)
                error(shown(controlName_), "コントロールファイルがありません。");
            return request_.project;
        }
        if (controlFiles.empty()) {
            error(request_.folder, "コントロールファイル（.vxa）がありません。");
            return std::nullopt;
        }
        // With two or more Control Files, each one gets an error naming the count (three files
        // give three errors that each say 3), and nothing is compared.
        if (controlFiles.size() > 1) {
            for (const std::string& name : controlFiles)
                error(shown(name),
                      "コントロールファイルが " + std::to_string(controlFiles.size()) +
                          " 個あります：機器はどれを読むか決められません。");
            return std::nullopt;
        }
        controlName_ = controlFiles.front();
        // The load goes into a copy of loadInto, leaving the request unchanged.
        Project project = request_.loadInto;
        FindingDialogs dialogs(findings_, shown(controlName_).string());
        // Names and values only: the WAVE files are checked one by one below.
        const ControlFileLoad load = ParseControlFile(shown(controlName_), project, request_.settings).load;
        // Refusals become findings through the dialogs before the load's success is judged.
        ShowLoadRefusals(dialogs, load);
        if (!load) {
            error(shown(controlName_), "コントロールファイルを読み込めません。");
            return std::nullopt;
        }
        // loadedHere_ means the comparison is against the editor's own writing of the file it just
        // loaded: it changes the mismatch message and skips the second load.
        loadedHere_ = true;
        controlPresent_ = true;
        // A multi-sheet file is compared in multi-sheet mode, whatever mode runs.
        if (!SheetsBeyondTheFirst(project, request_.settings.lineCount()).empty())
            writing_.addFunction1 = 1;
        return project;
    }

    void secondControlFile(const std::string& name) {
        error(shown(name), "2つ目のコントロールファイルです：機器はどれを読むか決められません。");
    }

    void checkControlFile(const Project& project) {
        const fs::path file = shown(controlName_);
        // The expected bytes are the Project written with writing_ and converted to CP932, the
        // form the card's file is compared in; a time that cannot be made a number yields no text.
        const auto text = ControlFileText(project, writing_);
        if (!text) {
            error(file, "プロジェクトからコントロールファイルの内容を作れません（数値にできない時間があります）。");
            return;
        }
        const std::string expected = cp932::fromUtf8(*text);
        // The read is capped at kMaxControlFileBytes; reason() tells why the open or the read
        // failed.
        InputFile input(folder_.get(), controlName_, kMaxControlFileBytes);
        const auto bytes = input ? input.readAll() : std::nullopt;
        if (!bytes) {
            error(file, "読めません：" + input.reason());
            return;
        }
        // The second load runs only when the Project was given and the whole card is checked.
        if (!loadedHere_ && request_.scope == CheckScope::Card) {
            // The file must also load as the device's data (creation reading
            // back its own bytes needs only those compared).
            Project loaded = request_.loadInto;
            FindingDialogs dialogs(findings_, file.string());
            const ControlFileLoad load = ParseControlFile(file, loaded, request_.settings).load;
            ShowLoadRefusals(dialogs, load);
            if (!load) {
                error(file, "コントロールファイルを読み込めません。");
                return;
            }
        }
        if (*bytes == expected)
            return;
        const auto [mismatch, _] = std::mismatch(bytes->begin(), bytes->end(), expected.begin(), expected.end());
        const auto line = std::count(bytes->begin(), mismatch, '\n') + 1;
        error(file, std::string(loadedHere_ ? "このエディタが書く形と違います" : "プロジェクトから作成される内容と違います") +
                        "（" + std::to_string(line) + " 行目）。手で編集されたか、壊れています。");
    }

    void checkSounds(const Project& project) {
        // Each file found on the card adds twice its size to the total that FileComparison reports
        // progress against.
        std::vector<std::pair<CardSound, const SoundEntry*>> sounds;
        std::uint64_t total = 0;
        for (const CardSound& sound : CardSounds(project)) {
            const auto index = project.findSound(sound.fileName);
            // The entry pointer is null for a sound with no Sound Table entry; checkWithoutSource
            // then checks the format only.
            sounds.emplace_back(sound, index ? &project.sounds[*index] : nullptr);
            struct stat info {};
            if (StatAt(folder_.get(), sound.fileName, info))
                total += static_cast<std::uint64_t>(info.st_size) * 2;
        }
        FileComparison comparison(progress_, total);
        std::vector<std::string> unsourced;
        for (const auto& [sound, entry] : sounds) {
            // A stop here returns before the note on unsourced files is written.
            if (progress_.stopRequested()) {
                stopped_ = true;
                return;
            }
            // The name is recorded before any check, so checkNames treats it as a set file even
            // when it fails here.
            setFiles_.insert(sound.fileName);
            progress_.setCaption("確認中　" + sound.fileName);
            const fs::path file = shown(sound.fileName);
            if (!present(sound.fileName)) {
                missing(sound.fileName);
                continue;
            }
            struct stat info {};
            if (!StatAt(folder_.get(), sound.fileName, info) || !S_ISREG(info.st_mode)) {
                error(file, "通常のファイルではありません。");
                continue;
            }
            // A source counts only when it is a regular file that is not the card's own file.
            const bool hasSource = !sound.source.empty() && fs::is_regular_file(sound.source) &&
                                   !IsSameFile(sound.source, file);
            if (!hasSource) {
                unsourced.push_back(sound.fileName);
                checkWithoutSource(sound.fileName, static_cast<std::uint64_t>(info.st_size), entry);
                continue;
            }
            const ComparisonResult result = comparison.compare(sound.source, folder_.get(), sound.fileName);
            if (result.outcome == ComparisonOutcome::Stopped) {
                stopped_ = true;
                return;
            }
            if (result.outcome != ComparisonOutcome::Same)
                error(file, result.text);
        }
        // One note lists every unsourced name, joined with 、.
        if (!unsourced.empty()) {
            std::string list;
            for (const std::string& name : unsourced)
                list += (list.empty() ? "" : "、") + name;
            note(request_.folder, "元のファイルがないため、形式・大きさ・長さだけを確かめました（" +
                                      std::to_string(unsourced.size()) + " 個：" + list + "）。");
        }
    }

    // A name on the card that differs only in letter case is pointed out, since it is the likely
    // cause of the missing file.
    void missing(const std::string& name) {
        for (const std::string& other : names_)
            if (SameCardName(other, name)) {
                error(shown(name), "ありません（カードには大文字と小文字だけが違う「" + other + "」があります）。");
                return;
            }
        error(shown(name), "ありません。");
    }

    // The format is read first, and the first refusal ends the check. Size is compared as a
    // decimal string only when one is registered. Length allows 1 ms: with 1500 ms registered,
    // 1501 passes and 1502 is an error. A negative GetWaveLength skips the length check.
    void checkWithoutSource(const std::string& name, std::uint64_t size, const SoundEntry* entry) {
        const fs::path file = shown(name);
        const WaveFormatRead format = ReadWaveFormat(file);
        if (!format.format) {
            error(file, format.reason);
            return;
        }
        if (const CheckResult refusal = CheckWaveFormat(*format.format, file.string(), request_.settings.stereoAllowed())) {
            error(file, refusal->text);
            return;
        }
        if (entry == nullptr)
            return;
        if (!entry->size.empty() && entry->size != std::to_string(size))
            error(file, "大きさがサウンドの登録（" + entry->size + " バイト）と違います：" + bytesText(size) + "。");
        const auto registered = LengthMilliseconds(entry->length);
        const long long ms = GetWaveLength(file);
        if (registered && ms >= 0 && std::llabs(ms - *registered) > 1)
            error(file, "長さがサウンドの登録（" + entry->length + " 秒）と違います。");
    }

    // Only regular files count; missing or irregular sounds add nothing to the total.
    void checkCapacity(const Project& project) {
        std::uint64_t total = 0;
        for (const CardSound& sound : CardSounds(project)) {
            struct stat info {};
            if (StatAt(folder_.get(), sound.fileName, info) && S_ISREG(info.st_mode))
                total += static_cast<std::uint64_t>(info.st_size);
        }
        const std::string& stored = project.card.cardSize;
        // cardSize must be one digit 0 to 5 to index kCapacityLimits: "3" gives 3, while "", "6"
        // or "12" give -1 and only a note.
        const int position = stored.size() == 1 && stored[0] >= '0' && stored[0] <= '5' ? stored[0] - '0' : -1;
        if (position < 0) {
            note(request_.folder, "カード容量が選ばれていないため、WAVEファイルの合計（" + bytesText(total) +
                                      "）は確かめていません。");
            return;
        }
        const CapacityLimit& limit = kCapacityLimits[static_cast<std::size_t>(position)];
        if (total > limit.upTo)
            error(request_.folder, "WAVEファイルの合計（" + bytesText(total) + "）が、カード情報で選んだ容量「" +
                                       limit.capacity.text + "」（" + bytesText(limit.upTo) + "まで）を超えています。");
    }

    void checkNames() {
        // The Control File joins the set so it is held to the 8.3 rule and is never warned about
        // as foreign.
        if (!controlName_.empty())
            setFiles_.insert(controlName_);
        std::map<std::string, std::vector<std::string>> byLowered;
        for (const std::string& name : names_) {
            if (stopHeard())
                return;
            // Every name goes into its folded group, set files included, so case clashes are found
            // among all names.
            byLowered[FoldedCardName(name)].push_back(name);
            if (setFiles_.count(name) != 0) {
                if (!IsCardFileName(name))
                    error(shown(name), "カードで使えないファイル名です：半角文字の8.3形式（名前8文字以内・拡張子3文字以内）にしてください。");
                continue;
            }
            if (IsControlFileName(name) || !haveProject_)
                continue;  // named already (a second Control File, one of several), or nothing to tell foreign files by
            struct stat info {};
            const bool folder = StatAt(folder_.get(), name, info) && S_ISDIR(info.st_mode);
            warning(shown(name), folder ? "プロジェクトにないフォルダです（削除はしません）。"
                                        : "プロジェクトにないファイルです（削除はしません）。");
        }
        // Each group of two or more names gives one error on its first name. {A.WAV, a.wav} reads
        // 「A.WAV」と「a.wav」は…; the groups come in the map's order of folded keys.
        for (const auto& [key, group] : byLowered) {
            if (group.size() < 2)
                continue;
            std::string list;
            for (const std::string& name : group)
                list += (list.empty() ? "「" : "」と「") + name;
            error(shown(group.front()), list + "」は大文字と小文字だけが違う名前です：FAT のカードでは同じ名前になります。");
        }
    }

    void checkFreeSpace() {
        struct statvfs info {};
        // When fstatvfs fails, the free space is silently left out.
        if (::fstatvfs(folder_.get(), &info) != 0)
            return;
        // f_frsize is the unit of f_bavail; f_bsize is used only when the fragment size is
        // reported as 0.
        const std::uint64_t block = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
        note(request_.folder, "空き容量：" + AmountText(static_cast<std::uint64_t>(info.f_bavail) * block));
    }

    const CardVerifyRequest& request_;
    Progress& progress_;
    // This initializer reads request_, which is declared earlier and so is already bound.
    Settings writing_ = request_.settings;  // as the Control File is written for the comparison
    UniqueFd folder_;
    std::vector<std::string> names_;
    std::string controlName_;
    bool loadedHere_ = false;
    bool haveProject_ = false;
    bool controlPresent_ = false;
    std::set<std::string> setFiles_;
    CardFindings findings_;
    bool stopped_ = false;
};

}  // namespace

CardVerification VerifyCard(const CardVerifyRequest& request, Progress& progress) {
    // The bar starts at 0 and is set to 100 only when the run was not stopped, so a stopped check
    // leaves it where it was.
    progress.setValue(0);
    Verifier verifier(request, progress);
    CardVerification result = verifier.run();
    if (!result.stopped)
        progress.setValue(100);
    return result;
}

// The request is taken by value, so filling fileSystem leaves the caller's copy unchanged.
CardVerification VerifyCardFolder(CardVerifyRequest request, VolumeService* service, Progress& progress) {
    request.fileSystem = DescribeCardFileSystem(request.folder, service);
    return VerifyCard(request, progress);
}

}  // namespace vexa
