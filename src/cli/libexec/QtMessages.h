#pragma once
// The helpers that start Qt keep Qt's own diagnostics ("XDG_RUNTIME_DIR not
// set", a sound server that cannot be reached) off the terminal, where they
// would come before the command's own message and read as its failure. What
// went wrong is said by the command itself; VEXA_QT_MESSAGES=1 shows Qt's
// lines again for a diagnosis.
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vexa::cli {

inline void KeepQtMessagesQuiet() {
    if (qEnvironmentVariableIsSet("VEXA_QT_MESSAGES"))
        return;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
}

}  // namespace vexa::cli
