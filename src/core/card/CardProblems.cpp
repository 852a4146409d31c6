/*
 * Builds the problem texts of card creation, each naming its path between 「 」 through quoted, so
 * that shownAs can find a work folder's path in a finished text and put the Card Folder's path in
 * its place. Read problems go through the wording shared by all readers.
 */
#include "core/card/CardProblems.h"

#include "core/card/CapacityClass.h"
#include "core/files/InputFile.h"

namespace vexa::cardproblem {
namespace {

// These brackets are what shownAs searches for, so a path quoted any other way would not be
// replaced.
std::string quoted(const std::filesystem::path& path) { return "「" + path.string() + "」"; }

}  // namespace

std::string cannotRead(const std::filesystem::path& file, int error, ReadStep step) {
    return CannotReadText(file, ReadErrorReason(error, step));
}

std::string sizeMismatch(const std::filesystem::path& file, std::uint64_t expected, std::uint64_t actual) {
    return quoted(file) + "を正しくコピーできません：" + std::to_string(expected) + " バイトのはずが " +
           std::to_string(actual) + " バイトです。";
}

std::string readBackMismatch(const std::filesystem::path& file) {
    return quoted(file) + "を読み返した内容が、書き込んだ内容と一致しません。";
}

// Each amount is shown twice: in AmountText's words and as exact bytes.
std::string noSpace(const std::filesystem::path& folder, std::uint64_t needed, std::uint64_t available) {
    return quoted(folder) + "の空き容量が足りません：" + AmountText(needed) + "（" + std::to_string(needed) +
           " バイト）必要ですが、空きは " + AmountText(available) + "（" + std::to_string(available) + " バイト）です。";
}

std::string notAFolder(const std::filesystem::path& path) {
    return quoted(path) + "はフォルダーではありません。";
}

std::string missingFolder(const std::filesystem::path& folder) {
    return quoted(folder) + "が見つかりません。";
}

std::string readOnlyFolder(const std::filesystem::path& folder) {
    return quoted(folder) + "に書き込めません：読み取り専用のフォルダーです。";
}

// Only the first occurrence of the quoted work file is replaced; a text without it comes back
// unchanged.
std::string shownAs(std::string problem, const std::filesystem::path& workFile, const std::filesystem::path& cardFile) {
    const std::string from = quoted(workFile);
    if (const auto at = problem.find(from); at != std::string::npos)
        problem.replace(at, from.size(), quoted(cardFile));
    return problem;
}

std::string folderInTheWay(const std::filesystem::path& path) {
    return quoted(path) + "を置き換えられません：同じ名前のフォルダーがあります。";
}

}  // namespace vexa::cardproblem
