#include "gui/app/StartUp.h"

#include "core/app/FirstStart.h"
#include "core/card/CardSwapRecovery.h"
#include "core/cardcheck/CardSetWrite.h"
#include "core/cardcheck/RemovableVolumes.h"
#include "gui/app/FileHandOverListener.h"
#include "gui/app/FileHandOverWire.h"
#include "gui/app/FrmFast.h"
#include "gui/app/FrmMain.h"
#include "gui/app/HandedFileQueue.h"
#include "core/app/ProgramPaths.h"
#include "core/config/ConfigurationFile.h"
#include "core/config/ElementPatternFile.h"
#include "core/config/Messages.h"
#include "core/files/InputFile.h"
#include "gui/ui/QtUserDialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vexa::gui {
namespace {


std::filesystem::path toPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

// Earlier versions kept one first-start record per user in the user's
// configuration folder. A user who has one has had a first start: the folder
// gets its record without CardPath being written again over the user's choice.
void adoptEarlierFirstStartRecord(const QString& record) {
    const QString earlier = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                .filePath("VexaEditor/first-start");
    if (!QFile::exists(record) && QFile::exists(earlier))
        QFile::copy(earlier, record);
}

QString userDocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

StartUp::StartUp(StartUpOptions options)
    : options_(std::move(options)), instance_(options_.programFolder),
      handedFiles_(std::make_unique<HandedFileQueue>()) {}

StartUp::~StartUp() = default;

QString StartUp::defaultFirstStartRecord(const QString& programFolder) {
    return QDir(programFolder).filePath(".first-start");
}

UserDialogs& StartUp::dialogs() {
    if (options_.dialogs)
        return *options_.dialogs;
    if (!ownDialogs_)
        ownDialogs_ = std::make_unique<QtUserDialogs>();
    return *ownDialogs_;
}

void StartUp::handOverOrSayRunning() {
    if (options_.file.isEmpty()) {
        dialogs().showMessage({GetMsg(msg::kAlreadyRunning), GetMsg(msg::kTitleConfirm), MessageIcon::Warning,
                               MessageButtons::Ok});
        return;
    }
    const FileHandOver::Result result = FileHandOver::send(FileHandOverWire::socketPath(instance_.lockFilePath()),
                                                           options_.file, options_.handOverWait);
    handedOver_ = result == FileHandOver::Result::Taken;
    if (!handedOver_)
        dialogs().showMessage({FileHandOver::failureText(result, options_.file), GetMsg(msg::kTitleConfirm),
                               MessageIcon::Warning, MessageButtons::Ok});
}

// From the moment this copy holds the lock: a file handed over while the
// editor is still starting waits for the main window.
void StartUp::listenForFiles() {
    listener_ = std::make_unique<FileHandOverListener>();
    QObject::connect(listener_.get(), &FileHandOverListener::fileHandedOver, handedFiles_.get(),
                     &HandedFileQueue::add);
    const QString socket = FileHandOverWire::socketPath(instance_.lockFilePath());
    if (!listener_->listen(socket))  // later starts with a file then say that nothing answers
        qWarning("vexa-editor: %s: %s", qPrintable(socket), qPrintable(listener_->errorText()));
}

std::unique_ptr<FrmMain> StartUp::run() {
    switch (instance_.acquire()) {
    case SingleInstance::Result::HeldByAnother:
        handOverOrSayRunning();
        return nullptr;
    case SingleInstance::Result::Acquired:
        listenForFiles();
        break;
    case SingleInstance::Result::Unavailable:
        break;  // no lock, so no socket either: another copy may run on the folder
    }
    if (!options_.file.isEmpty())
        handedFiles_->add(options_.file);  // before any handed over

    ProgramPaths paths = ProgramPaths::forFolder(toPath(options_.programFolder));
    if (!options_.userGuide.isEmpty())
        paths.userGuide = toPath(options_.userGuide);

    if (options_.splash) {
        FrmFast splash;
        splash.showBlocking();
    }

    QString record = options_.firstStartRecord;
    if (record.isEmpty()) {
        record = defaultFirstStartRecord(options_.programFolder);
        adoptEarlierFirstStartRecord(record);
    }
    RunFirstStart(toPath(record), paths.configurationFile,
                  options_.documentsFolder.value_or(userDocumentsFolder()).toStdString());

    const StartupConfiguration startup = ReadStartupConfiguration(paths.configurationFile);
    document_ = std::make_unique<Document>(startup.configuration);
    auto window = std::make_unique<FrmMain>(paths, *document_, options_.dialogs);
    window->show();
    // What could not be used as the files give it, said over the main window.
    std::vector<std::string> warnings = startup.warnings();
    const std::string elementProblem = ElementPatternFile::load(paths.elementPatternFile).readProblem();
    if (!elementProblem.empty())
        warnings.push_back(CannotReadText(paths.elementPatternFile, elementProblem));
    for (const std::string& warning : warnings)
        dialogs().showMessage({warning, GetMsg(msg::kTitleConfirm), MessageIcon::Warning, MessageButtons::Ok});
    // A card creation cut short (SIGKILL, a power cut) is finished or undone
    // before the user looks at the card folders.
    const CardRecovery recovery = RecoverInterruptedCards(document_->configuration().settings.cardPath);
    if (!options_.dialogs)
        ownDialogs_ = std::make_unique<QtUserDialogs>(window.get());  // from now on, over the main window
    if (!recovery.empty())
        dialogs().showMessage({CardRecoveryText(recovery), GetMsg(msg::kTitleConfirm),
                               recovery.problems.empty() ? MessageIcon::Information : MessageIcon::Warning,
                               MessageButtons::Ok});
    // So is a write onto a card that is in the reader (a card pulled half-way
    // and put back); a card being written by another program is left to it.
    for (const CardSettling& settled : SettleCards(ListRemovableVolumes(nullptr)))
        dialogs().showMessage({settled.text, GetMsg(msg::kTitleConfirm),
                               settled.problem ? MessageIcon::Warning : MessageIcon::Information, MessageButtons::Ok});
    handedFiles_->attach(window.get());
    return window;
}

}  // namespace vexa::gui
