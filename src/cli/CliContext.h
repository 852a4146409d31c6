#pragma once
// What every `vexa` command shares: the Program Folder (--home, else the
// portable folder of the executable, else the user's own) and the exit code.
#include "core/app/ProgramFolderChoice.h"
#include "core/app/ProgramPaths.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace vexa::cli {

// A --home folder that cannot be used: the command ends with exit 2.
class ProgramFolderRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliContext {
    std::string home;  // --home DIR; empty means the executable's folder
    bool makeHome = false;  // --make-home
    int exitCode = 0;  // set by the command that ran
    // The folder of `vexa` when another program (a helper) runs the command;
    // empty means this process's own executable's folder.
    std::filesystem::path executableFolder;

    // Chosen (and, for an installed program, seeded) once, on first use;
    // throws ProgramFolderRefused for a --home folder that cannot be used.
    const ResolvedProgramFolder& programFolder() const;
    ProgramPaths paths() const;

private:
    mutable std::optional<ResolvedProgramFolder> resolved_;
};

// Adds `--home DIR` and `--make-home` to a command (the main program and each subcommand accept them).
void addHomeOption(CLI::App& app, CliContext& context);

}  // namespace vexa::cli
