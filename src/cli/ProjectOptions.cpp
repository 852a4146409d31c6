/*
 * Registers the options that shape a command's Project and turns them into the Configuration it
 * runs with: the Configuration File as read at start-up, then --lines, --multi, --single and
 * --stereo written over its settings.
 */
#include "cli/ProjectOptions.h"

#include "core/config/ConfigurationFile.h"

#include <iostream>

namespace vexa::cli {

void addProjectOptions(CLI::App& app, ProjectOptions& options) {
    // Limited to 0 … 256, which keeps the int16 cast in runningConfiguration in range.
    app.add_option("--lines", options.lines, "Line Count (lines per sheet), instead of MaxLine")
        ->check(CLI::Range(0, 256));
    auto* multi = app.add_flag("--multi", options.multi, "Multi-sheet mode on");
    auto* single = app.add_flag("--single", options.single, "Multi-sheet mode off");
    // The parser refuses the two flags together, so runningConfiguration never sees both set.
    multi->excludes(single);
    app.add_flag("--stereo", options.stereo, "Accept stereo files");
    // A multi-sheet file is read in multi-sheet mode unless --single is given.
}

void addDropSheetsOption(CLI::App& app, ProjectOptions& options) {
    app.add_flag("--drop-sheets", options.dropSheets,
                 "with --single: write sheet 1 alone although the file holds more sheets (they are lost)");
}

Configuration runningConfiguration(const CliContext& context, const ProjectOptions& options) {
    // Problems found in the file are reported but not fatal: the configuration read is used as it
    // stands.
    const StartupConfiguration startup = ReadStartupConfiguration(context.paths().configurationFile);
    if (!startup.fileProblem.empty())
        std::cerr << "vexa: " << startup.fileProblem << std::endl;
    // --lines names the Line Count: what MaxLine holds does not matter then.
    if (!startup.lineCountProblem.empty() && !options.lines)
        std::cerr << "vexa: " << startup.lineCountProblem << std::endl;
    Configuration configuration = startup.configuration;
    Settings& settings = configuration.settings;
    if (options.lines)
        settings.maxLine = static_cast<std::int16_t>(*options.lines);
    if (options.multi)
        settings.addFunction1 = 1;
    // --single also clears a multi-sheet mode the Configuration File switched on.
    if (options.single)
        settings.addFunction1 = 0;
    if (options.stereo)
        settings.addFunction2 = 1;
    return configuration;
}

}  // namespace vexa::cli
