/*
 * Turns an errno value into one Japanese sentence: a fixed wording from a small table when the
 * error is listed, else the system's strerror text set inside a sentence chosen by whether opening
 * or a later read failed.
 */
#include "core/files/ErrorReason.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace vexa {
namespace {

struct Reason {
    int error;
    const char* text;
};

constexpr std::array kReasons{
    Reason{ENOENT, "ファイルが見つかりません。"},
    Reason{ENOTDIR, "ファイルが見つかりません。"},
    Reason{EACCES, "読み取る権限がありません。"},
    Reason{EPERM, "読み取る権限がありません。"},
    Reason{EISDIR, "フォルダーで、ファイルではありません。"},
    Reason{ELOOP, "シンボリックリンクが循環しています。"},
    Reason{ENAMETOOLONG, "名前が長すぎます。"},
    Reason{EIO, "ディスクから読み取れません。"},
};

}  // namespace

std::string ReadErrorReason(int error, ReadStep step) {
    // The table is searched first, so a listed error reads the same at either step.
    for (const Reason& row : kReasons)
        if (row.error == error)
            return row.text;
    const std::string system = std::strerror(error);
    return step == ReadStep::Open ? "開けません（" + system + "）。" : "読み込み中にエラーが起きました（" + system + "）。";
}

}  // namespace vexa
