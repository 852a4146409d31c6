#pragma once
// Loading a Control File for a command into the command's Document, whose
// Project starts as the editor's does (Pattern Times from the defaults, the
// running User Information). The file is read into that Project before the
// Document takes it, so the Project is built once, not built and copied.
//
// The sheet mode follows the file where the file says more: a multi-sheet
// file (sheets 2 … 8 holding anything) is read in multi-sheet mode unless
// --single is given, and a note says so on stderr. With --single, a command
// that writes the file or a card again refuses (exit 2, naming the sheets it
// would drop) unless --drop-sheets is given too.
#include "cli/ProjectOptions.h"
#include "core/document/Document.h"
#include "core/ui/UserDialogs.h"

#include <memory>
#include <string>

namespace vexa::cli {

// What a command does with the file: reads it, or writes it (or a card) again.
enum class FileUse { Read, Write };

// The Document, or nothing after a message on stderr with the exit code to give.
struct LoadedDocument {
    std::unique_ptr<Document> document;
    int exitCode = 1;

    explicit operator bool() const { return document != nullptr; }
    Document* operator->() const { return document.get(); }
    Document& operator*() const { return *document; }
};

// The Document holding the file as the editor's Load leaves it.
LoadedDocument loadDocument(const std::string& file, const Configuration& configuration, UserDialogs& dialogs,
                            const ProjectOptions& options, FileUse use = FileUse::Read);

// The same, keeping the Card Information the file holds (the editor's Load
// empties it): for the commands that make or print the card's data.
LoadedDocument loadDocumentWithCardInformation(const std::string& file, const Configuration& configuration,
                                               UserDialogs& dialogs, const ProjectOptions& options,
                                               FileUse use = FileUse::Read);

}  // namespace vexa::cli
