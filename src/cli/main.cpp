// vexa: the command-line companion of the editor, for scripting, batch work and
// diagnosis. Each command lives in its own file and registers itself below.
#include "cli/Commands.h"
#include "cli/HelperLaunch.h"
#include "cli/StandardOutput.h"
#include "core/config/Messages.h"

#include <CLI/CLI.hpp>
#include <clocale>
#include <iostream>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    vexa::cli::CliContext context;
    CLI::App app{vexa::GetMsg(vexa::msg::kAppTitle) + " — command line", "vexa"};
    app.require_subcommand(1);
    app.fallthrough();
    app.set_version_flag("--version", std::string("vexa ") + VEXA_VERSION);
    vexa::cli::addHomeOption(app, context);

    // commands
    vexa::cli::addInspectCommand(app, context);
    vexa::cli::addShowCommand(app, context);
    vexa::cli::addResaveCommand(app, context);
    vexa::cli::addCardCommand(app, context);
    vexa::cli::addMonoCommand(app, context);
    vexa::cli::addSilenceCommand(app, context);
    vexa::cli::addSettingsCommand(app, context);
    vexa::cli::addTimelineCommand(app, context);
    vexa::cli::addWeekCommand(app, context);
    // play, print, import, verify and cards, each run by its helper program
    vexa::cli::addHelperCommands(app, context, argc, argv);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A word that names no command is said as such, not as a missing one.
        if (std::string(e.what()) == "A subcommand is required") {
            for (int i = 1; i < argc; ++i) {
                const std::string word = argv[i];
                if (word.empty() || word[0] == '-' || std::string(argv[i - 1]) == "--home")
                    continue;
                std::cerr << "vexa: 「" << word << "」というコマンドはありません。vexa --help でコマンドの一覧を表示します。"
                          << std::endl;
                return vexa::cli::FinishStandardOutput(2);
            }
        }
        // Usage errors exit 2, like a refusal before any work starts.
        const int rc = app.exit(e);
        return vexa::cli::FinishStandardOutput(rc == 0 ? 0 : 2);
    } catch (const vexa::cli::ProgramFolderRefused& refused) {
        std::cerr << "vexa: " << refused.what() << std::endl;
        return vexa::cli::FinishStandardOutput(2);
    } catch (const std::exception& failure) {
        // What a command did not foresee ends it as a failure, said, never
        // through std::terminate.
        std::cerr << "vexa: " << vexa::cli::UnforeseenFailureText(failure) << std::endl;
        return vexa::cli::FinishStandardOutput(1);
    }
    return vexa::cli::FinishStandardOutput(context.exitCode);
}
