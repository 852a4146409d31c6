/*
 * Formats a device as FAT16 by running the command that Fat16MkfsCommand builds, prefixed with
 * pkexec when elevation is asked. A device the mount table lists as a mount source is refused
 * first. The child's output is collected through a pipe, and its tail is added to the failure
 * message.
 */
#include "core/cardcheck/Fat16Maker.h"

#include "core/cardcheck/CardFormat.h"
#include "core/cardcheck/MountTable.h"
#include "core/files/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vexa {
namespace {

constexpr std::size_t kOutputKept = 4096;  // the last part of what the command said

// The device string is compared exactly with each mount source; an unreadable mount table counts
// as not mounted.
bool mounted(const std::string& device) {
    InputFile file("/proc/self/mountinfo", 16 * 1024 * 1024);
    const auto text = file ? file.readAll() : std::nullopt;
    if (!text)
        return false;
    for (const MountEntry& entry : ParseMountInfo(*text))
        if (entry.source == device)
            return true;
    return false;
}

// Runs `command`; its exit status (-1 when it could not start) and the last
// part of its output.
int run(const std::vector<std::string>& command, std::string& output) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        output = std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout and stderr share the one pipe, and stdin is /dev/null, so the command can never wait
    // for typed input.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0) {
        ::close(pipeEnds[0]);
        output = command.front() + " を起動できません：" + std::strerror(started);
        return -1;
    }
    // The parent closed its write end above, so read returns 0 once every holder of the child's
    // end has closed it.
    char buffer[1024];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
        // Only the last 4096 bytes are kept: 5000 bytes read leave the final 4096.
        if (output.size() > kOutputKept)
            output.erase(0, output.size() - kOutputKept);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128 plus the signal number, as shells do.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Fat16Making MakeFat16(const std::string& device, const std::string& label, bool elevate) {
    if (mounted(device))
        return {false, "「" + device + "」はマウントされているため、初期化しません。"};
    std::vector<std::string> command = Fat16MkfsCommand(device, label);
    if (elevate)
        command.insert(command.begin(), "pkexec");
    std::string output;
    const int status = run(command, output);
    if (status == 0)
        return {true, {}};
    // Trailing newlines and spaces are trimmed so the message does not end in blank lines.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    std::string problem = "「" + device + "」を FAT16 にできませんでした";
    if (elevate && (status == 126 || status == 127))
        problem += "（管理者の認証が取り消されたか、pkexec がありません）";
    return {false, problem + "。" + (output.empty() ? std::string() : "\n" + output)};
}

}  // namespace vexa
