#pragma once
// The editor's start: one copy per Program Folder (a second start with a
// file hands it to the running copy), the splash picture, the default card
// data folder on a user's first start, the Configuration File, then the main
// window, which opens the file given and those handed over while it runs.
#include "gui/app/FileHandOver.h"
#include "gui/app/SingleInstance.h"
#include "core/document/Document.h"
#include "core/ui/UserDialogs.h"

#include <QByteArray>
#include <QString>

#include <chrono>

#include <memory>
#include <optional>

namespace vexa::gui {

class FileHandOverListener;
class FrmMain;
class HandedFileQueue;

struct StartUpOptions {
    QString programFolder;
    QString userGuide;                       // "" : UserGuide.html in the Program Folder
    bool splash = true;
    QString firstStartRecord;                // "" : defaultFirstStartRecord()
    std::optional<QString> documentsFolder;  // none: the user's documents folder
    UserDialogs* dialogs = nullptr;          // none: Qt dialogs
    QByteArray file;                         // to open (absolute, any bytes); "" : none
    std::chrono::milliseconds handOverWait = FileHandOver::kWait;
};

class StartUp {
public:
    explicit StartUp(StartUpOptions options);
    ~StartUp();

    // Runs the steps in order and returns the shown main window, with the
    // file given opened, or nullptr when another copy runs: the file given is
    // then handed to that copy (said, naming the file, when it is not taken),
    // or without a file message 2000 is shown; nothing else is done. The lock
    // of this copy, its hand-over socket and the run's Document are held for
    // the life of this object, which outlives the window.
    std::unique_ptr<FrmMain> run();

    // After run() gave nullptr: the file given was taken by the running copy.
    bool handedOver() const { return handedOver_; }

    // The record of the first start, kept in the Program Folder: a portable
    // copy and each user's folder of an installed program have their own.
    static QString defaultFirstStartRecord(const QString& programFolder);

private:
    UserDialogs& dialogs();
    void handOverOrSayRunning();
    void listenForFiles();

    StartUpOptions options_;
    std::unique_ptr<UserDialogs> ownDialogs_;
    SingleInstance instance_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<HandedFileQueue> handedFiles_;
    std::unique_ptr<FileHandOverListener> listener_;
    bool handedOver_ = false;
};

}  // namespace vexa::gui
