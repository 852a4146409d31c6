/*
 * Names, recognises and creates the hidden work folders and their swap records. A name is '.', the
 * Card Folder, '.vexa-', the pid, '-' and six letters or digits. WorkFolderOwner parses that form
 * back, and the record, card-set and work-entry tests build on it. A WorkFolder makes a fresh
 * folder with a random suffix, keeps its descriptor, and removes the whole tree when it goes
 * unless handOver was called.
 */
#include "core/card/WorkFolder.h"

#include "core/files/FolderAt.h"
#include "core/files/TemporaryName.h"
#include "core/files/WriteResult.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa {
namespace {

constexpr std::string_view kMark = ".vexa-";
constexpr std::string_view kRecordEnd = ".swap";
constexpr std::size_t kUniqueLength = 6;
// After this many names that already exist, creation fails with EEXIST.
constexpr int kAttempts = 100;

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string uniqueText(std::mt19937& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the terminating zero, so the last index is sizeof - 2, which covers the 62
    // letters and digits.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string text;
    for (std::size_t i = 0; i < kUniqueLength; ++i)
        text += kLetters[pick(random)];
    return text;
}

}  // namespace

std::string WorkFolderName(std::string_view cardFolder, pid_t owner, std::string_view unique) {
    return "." + std::string(cardFolder) + std::string(kMark) + std::to_string(owner) + "-" + std::string(unique);
}

std::optional<pid_t> WorkFolderOwner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.')
        return std::nullopt;
    // The last mark is used, so a Card Folder whose name contains '.vexa-' still parses. Mark 0
    // would leave no Card Folder name.
    const auto mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const std::string_view rest = name.substr(mark + kMark.size());
    const auto dash = rest.find('-');
    // For example, '.Cards.vexa-1234-aB3xY9' gives rest '1234-aB3xY9': digits before the dash, and
    // exactly six characters after it.
    if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) ||
        rest.size() - dash - 1 != kUniqueLength)
        return std::nullopt;
    for (const char c : rest.substr(dash + 1))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return std::nullopt;
    pid_t pid = 0;
    // from_chars also fails on a pid too large for pid_t, and zero is refused, so only a positive
    // id comes back.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || pid <= 0)
        return std::nullopt;
    return pid;
}

std::string CardSetWorkFolderName(pid_t owner, std::string_view unique) {
    return WorkFolderName(kCardSetWorkStem, owner, unique);
}

bool IsCardSetWorkFolder(std::string_view name) {
    const std::string stem = "." + std::string(kCardSetWorkStem) + std::string(kMark);
    // The dot test rejects the work folder of a Card Folder named like 'card-set.vexa-x', such as
    // '.card-set.vexa-x.vexa-5-abcdef'.
    return name.starts_with(stem) && WorkFolderOwner(name) && name.find('.', stem.size()) == std::string_view::npos;
}

bool IsWorkEntry(std::string_view name) {
    constexpr std::string_view kRecordBeingWritten = ".new";
    if (name.ends_with(kRecordBeingWritten) && WorkFolderOfRecord(name.substr(0, name.size() - kRecordBeingWritten.size())))
        return true;
    return WorkFolderOwner(name) || WorkFolderOfRecord(name) || TemporaryOwner(name);
}

std::string SwapRecordName(std::string_view workFolder) { return std::string(workFolder) + std::string(kRecordEnd); }

std::optional<std::string> WorkFolderOfRecord(std::string_view name) {
    if (!name.ends_with(kRecordEnd))
        return std::nullopt;
    name.remove_suffix(kRecordEnd.size());
    if (!WorkFolderOwner(name))
        return std::nullopt;
    return std::string(name);
}

WorkFolder::WorkFolder(int place, const std::filesystem::path& shownPlace, std::string_view cardFolder)
    : place_(place) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = WorkFolderName(cardFolder, ::getpid(), uniqueText(random));
        // EEXIST means another random name is tried; any other error ends creation with that error
        // as the problem.
        if (::mkdirat(place, name.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            problem_ = WriteResult::fromError(errno, shownPlace).message;
            return;
        }
        fd_ = OpenSubFolder(place, name);
        if (!fd_) {
            problem_ = WriteResult::fromError(errno, shownPlace).message;
            ::unlinkat(place, name.c_str(), AT_REMOVEDIR);
            return;
        }
        name_ = name;
        return;
    }
    problem_ = WriteResult::fromError(EEXIST, shownPlace).message;
}

WorkFolder::~WorkFolder() {
    if (name_.empty() || handedOver_)
        return;
    fd_.reset();
    RemoveTreeAt(place_, name_);  // a leftover hidden folder is all a failure here leaves
}

}  // namespace vexa
