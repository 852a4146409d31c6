/*
 * Checks at a command's end that standard output took everything, at both the C++ stream and the C
 * file, and gives the text for an exception no command caught.
 */
#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace vexa::cli {

int FinishStandardOutput(int exitCode) {
    // Cleared so that errno read after a failure comes from these flushes; when it stays 0 the
    // message gives no reason.
    errno = 0;
    std::cout.flush();
    const bool streamFailed = !std::cout;
    const bool fileFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!streamFailed && !fileFailed)
        return exitCode;
    const int error = errno;
    std::cerr << "標準出力に書き込めません" << (error != 0 ? std::string("：") + std::strerror(error) : std::string())
              << "。出力は完全ではありません。" << std::endl;
    // An exit code that already reports a failure is kept; a 0 becomes 1.
    return exitCode != 0 ? exitCode : 1;
}

std::string UnforeseenFailureText(const std::exception& failure) {
    return std::string("処理を続けられないため、中止しました（") + failure.what() + "）。出力は完全ではありません。";
}

}  // namespace vexa::cli
