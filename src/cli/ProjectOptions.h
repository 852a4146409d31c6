#pragma once
// The settings that shape a Project on the command line: those of the
// Configuration File in the Program Folder, as the editor reads them at
// start-up, overridden by --lines, --multi / --single and --stereo.
#include "cli/CliContext.h"
#include "core/config/Configuration.h"

#include <optional>

namespace vexa::cli {

struct ProjectOptions {
    std::optional<int> lines;
    bool multi = false;
    bool single = false;
    bool stereo = false;
    bool dropSheets = false;  // with --single: write sheet 1 alone although the file holds more
};

// Adds --lines N, --multi, --single and --stereo to a command.
void addProjectOptions(CLI::App& app, ProjectOptions& options);
// Adds --drop-sheets to a command that writes the file or a card again.
void addDropSheetsOption(CLI::App& app, ProjectOptions& options);

// The Configuration File's contents with the options applied.
Configuration runningConfiguration(const CliContext& context, const ProjectOptions& options);

}  // namespace vexa::cli
