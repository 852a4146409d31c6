#include "gui/app/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

// Resources of a static library are registered by hand, outside any namespace.
static void initIconResources() { Q_INIT_RESOURCE(vexa_icons); }

namespace vexa::gui {

void SetDesktopIdentity() {
    initIconResources();
    QApplication::setApplicationName(kApplicationName);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QIcon builtIn;
    for (const int size : {32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/vexa-editor-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(kDesktopFileName, builtIn));
}

}  // namespace vexa::gui
