/*
 * Resolves the Program Folder lazily, caches it in the mutable resolved_, and adds --home and
 * --make-home to a command. Because those options are written into the context, the first call of
 * programFolder() must come after parsing.
 */
#include "cli/CliContext.h"

#include <iostream>

namespace vexa::cli {

const ResolvedProgramFolder& CliContext::programFolder() const {
    // Resolution runs only on the first call. resolved_ is stored before any throw, so a second
    // call returns it without throwing.
    if (!resolved_) {
        ProgramFolderInputs inputs = CurrentProgramFolderInputs(home);
        inputs.makeHome = makeHome;
        if (!executableFolder.empty())
            inputs.executableFolder = executableFolder;
        resolved_ = ResolveProgramFolder(inputs);
        if (!resolved_->seedError.empty())
            std::cerr << "vexa: " << resolved_->seedError << '\n';
        if (!resolved_->homeProblem.empty())
            throw ProgramFolderRefused(resolved_->homeProblem);
    }
    return *resolved_;
}

// Returns a copy of the cached paths; the first call may resolve, print or throw.
ProgramPaths CliContext::paths() const { return programFolder().paths; }

void addHomeOption(CLI::App& app, CliContext& context) {
    app.add_option("--home", context.home,
                   "Program Folder to use instead of the portable or per-user one (it must hold vexacontrol.ini)");
    app.add_flag("--make-home", context.makeHome,
                 "with --home: create the folder and fill it with the installed default files first");
}

}  // namespace vexa::cli
