/*
 * Both loaders check the file's form, start a Project as the editor does, read the file into it
 * and pass it to documentOf, which settles the sheet mode before the Document takes the Project.
 * loadDocument reads through ReadChosenFile and judges its outcome;
 * loadDocumentWithCardInformation reads through LoadKtrFile and shows the load's refusals itself.
 * A failure before documentOf returns an empty LoadedDocument, so its exit code stays 1; only
 * documentOf's refusal gives kUsage.
 */
#include "cli/ProjectLoading.h"

#include "core/app/EditorProject.h"
#include "core/controlfile/ControlFileReader.h"
#include "core/controlfile/UndecodedText.h"
#include "core/model/SheetUse.h"

#include <iostream>

namespace vexa::cli {
namespace {

// Exit code of a write refused under --single because it would drop sheets.
constexpr int kUsage = 2;

bool isControlFile(const std::string& file) {
    if (ControlFileFormOf(file))
        return true;
    // The editor's loader refuses other files without naming them; a command says why.
    std::cerr << "not a Control File (.vxa, .ktr or .wpj): " << file << std::endl;
    return false;
}

// The Document in the mode the file needs, or the refusal of a write that
// would drop sheets.
LoadedDocument documentOf(const std::string& file, Configuration configuration, Project project,
                          UserDialogs& dialogs, const ProjectOptions& options, FileUse use) {
    // The configuration is this function's own copy, so switching multi-sheet mode on here changes
    // only this Document's settings, not the caller's Configuration.
    Settings& settings = configuration.settings;
    const std::vector<int> sheets = SheetsBeyondTheFirst(project, settings.lineCount());
    // A choice is needed only when sheets past the first hold something and the settings are in
    // single-sheet mode; a multi-sheet Configuration goes straight through.
    if (!sheets.empty() && !settings.multiSheet()) {
        const std::string named = SheetListText(project, sheets);
        // Without --single the mode follows the file; with --single a read goes on in single-sheet
        // mode, and only a write without --drop-sheets is refused.
        if (!options.single) {
            settings.addFunction1 = 1;
            std::cerr << "「" << file << "」はシート1のほかに " << named
                      << " を持つため、マルチシートモードで読み込みました（--single でシングルシートモード）。" << std::endl;
        } else if (use == FileUse::Write && !options.dropSheets) {
            std::cerr << "「" << file << "」の " << named
                    << " はシングルシートモードでは書き込まれず、失われます。書き込みませんでした。\n"
                       "--single を外すとマルチシートモードで書き込みます。シート1だけにするときは --drop-sheets を付けてください。"
                    << std::endl;
            return {nullptr, kUsage};
        }
    }
    // The Project is moved into the Document, and the warning about undecoded lines then reads it
    // from there.
    auto document = std::make_unique<Document>(configuration, std::move(project));
    WarnOfUndecodedLines(document->project().undecoded, dialogs);
    return {std::move(document), 0};
}

}  // namespace

LoadedDocument loadDocument(const std::string& file, const Configuration& configuration, UserDialogs& dialogs,
                            const ProjectOptions& options, FileUse use) {
    if (!isControlFile(file))
        return {};
    Project project = StartingProject(configuration);
    // Any outcome but Loaded gives the empty result with exit code 1.
    if (ReadChosenFile(project, configuration.settings, dialogs, file) != LoadOutcome::Loaded)
        return {};
    return documentOf(file, configuration, std::move(project), dialogs, options, use);
}

LoadedDocument loadDocumentWithCardInformation(const std::string& file, const Configuration& configuration,
                                               UserDialogs& dialogs, const ProjectOptions& options, FileUse use) {
    if (!isControlFile(file))
        return {};
    Project project = StartingProject(configuration);
    // A failed load has its refusals shown here, since this path does not go through
    // ReadChosenFile.
    if (const ControlFileLoad load = LoadKtrFile(file, project, configuration.settings); !load) {
        ShowLoadRefusals(dialogs, load);
        return {};
    }
    return documentOf(file, configuration, std::move(project), dialogs, options, use);
}

}  // namespace vexa::cli
