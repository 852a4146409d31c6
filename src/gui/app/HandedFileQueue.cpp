#include "gui/app/HandedFileQueue.h"

#include "gui/app/FrmMain.h"

#include <QAction>
#include <QApplication>

namespace vexa::gui {

HandedFileQueue::HandedFileQueue(QObject* parent) : QObject(parent) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &HandedFileQueue::openWaiting);
}

void HandedFileQueue::add(const QByteArray& file) {
    files_.push_back(file);
    if (!window_)
        return;
    bringToFront();
    // Not from inside the caller (a socket's signal): the question and the
    // load's messages come from the event loop.
    QTimer::singleShot(0, this, &HandedFileQueue::openWaiting);
}

void HandedFileQueue::attach(FrmMain* window) {
    window_ = window;
    openWaiting();
}

bool HandedFileQueue::windowCanLoad() const {
    return window_ && window_->isVisible() && window_->isEnabled() &&
           window_->toolbarAction(ToolbarKey::Load)->isEnabled() && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

// The window on top of the editor is raised: the main window, and a modal
// window in front of it that has to be answered first.
void HandedFileQueue::bringToFront() {
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = window_;
    top->raise();
    top->activateWindow();
}

void HandedFileQueue::openWaiting() {
    if (opening_ || !window_ || files_.empty())
        return;
    if (!windowCanLoad()) {
        retry_.start();
        return;
    }
    opening_ = true;  // a question of the load runs its own event loop
    while (!files_.empty() && windowCanLoad()) {
        const QByteArray file = files_.front();
        files_.pop_front();
        bringToFront();
        window_->loadGivenFile(file.toStdString());
    }
    opening_ = false;
    if (!files_.empty())
        retry_.start();
}

}  // namespace vexa::gui

