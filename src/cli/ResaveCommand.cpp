// vexa resave FILE OUT: loads a Control File and writes the Project to OUT as
// control data creation writes it, with the running User Information.
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ProjectLoading.h"
#include "cli/ProjectOptions.h"
#include "core/controlfile/ControlFileWriter.h"

#include <iostream>
#include <memory>

namespace vexa::cli {
namespace {

// Filled by the parser before the callback runs.
struct ResaveArguments {
    std::string file;
    std::string out;
    ProjectOptions options;
};

int run(const ResaveArguments& args, const CliContext& context) {
    const Configuration configuration = runningConfiguration(context, args.options);
    ConsoleDialogs dialogs;
    // FileUse::Write makes the load refuse, under --single, a file whose later sheets would be
    // lost, unless --drop-sheets is given.
    const auto document = loadDocument(args.file, configuration, dialogs, args.options, FileUse::Write);
    if (!document)
        return document.exitCode;
    const Project& project = document->project();
    // The settings written are the Document's, which may have multi-sheet mode switched on for
    // this file, not the configuration built from the options.
    if (const WriteResult written = WriteControlFile(project, document->configuration().settings, args.out); !written) {
        std::cerr << "cannot write the Control File: " << args.out << "\n" << written.message << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace

void addResaveCommand(CLI::App& app, CliContext& context) {
    // Held by shared_ptr because the callback runs after this function returns; context is
    // captured by reference and must outlive the parse.
    auto args = std::make_shared<ResaveArguments>();
    CLI::App* sub = app.add_subcommand("resave", "Load a Control File and write it again to OUT");
    addHomeOption(*sub, context);
    addProjectOptions(*sub, args->options);
    addDropSheetsOption(*sub, args->options);
    sub->add_option("FILE", args->file, "Control File (.vxa, .ktr or .wpj)")->required();
    sub->add_option("OUT", args->out, "Control File to write")->required();
    sub->callback([&context, args] { context.exitCode = run(*args, context); });
}

}  // namespace vexa::cli
