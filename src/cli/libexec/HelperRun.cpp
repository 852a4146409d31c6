/*
 * Sets up and runs one helper command. The context's executable folder is the main bin folder,
 * found from the helper's own folder. Exactly one subcommand is required, and the passed `add`
 * function registers it after the top-level home option. Parse errors exit 2, or 0 for help. A
 * refused program folder exits 2, any other exception exits 1, and otherwise the command's own
 * exit code is returned. Every path returns through FinishStandardOutput.
 */
#include "cli/CliContext.h"
#include "cli/HelperCommands.h"
#include "cli/StandardOutput.h"
#include "cli/libexec/HelperCommandsAdd.h"
#include "core/config/Messages.h"

#include <CLI/CLI.hpp>
#include <clocale>
#include <iostream>

namespace vexa::cli {

int RunHelper(int argc, char** argv, AddCommand add) {
    std::setlocale(LC_ALL, "C.UTF-8");
    CliContext context;
    context.executableFolder = (OwnExecutableFolder() / kBinFromHelperFolder).lexically_normal();
    CLI::App app{GetMsg(msg::kAppTitle) + " — command line", "vexa"};
    app.require_subcommand(1);
    // Options placed after the subcommand that belong to the top level, such as home, are handed
    // up to it instead of failing the parse.
    app.fallthrough();
    addHomeOption(app, context);
    add(app, context);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Usage errors exit 2, as in vexa.
        const int rc = app.exit(e);
        return FinishStandardOutput(rc == 0 ? 0 : 2);
    } catch (const ProgramFolderRefused& refused) {
        std::cerr << "vexa: " << refused.what() << std::endl;
        return FinishStandardOutput(2);
    } catch (const std::exception& failure) {
        // As in vexa: a failure, said, never std::terminate.
        std::cerr << "vexa: " << UnforeseenFailureText(failure) << std::endl;
        return FinishStandardOutput(1);
    }
    return FinishStandardOutput(context.exitCode);
}

}  // namespace vexa::cli
