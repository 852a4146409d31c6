#pragma once
// The files given to the running editor (at its start, or handed over by a
// later start), opened in turn in the main window as its Load opens a file.
// A file waits while the window could not take a Load from the user either:
// a modal window or a menu is open, the window is disabled behind another
// one, or Load is disabled (a test runs). It is never dropped, and no
// question is asked inside another one.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace vexa::gui {

class FrmMain;

class HandedFileQueue : public QObject {
    Q_OBJECT

public:
    static constexpr int kRetryMilliseconds = 200;

    explicit HandedFileQueue(QObject* parent = nullptr);

    // Queues `file` and brings the editor to the front; the file is opened
    // once the event loop runs and the window can take it.
    void add(const QByteArray& file);
    // From now on the files go to `window`; those it can take now are opened
    // before this returns.
    void attach(FrmMain* window);

    qsizetype waiting() const { return static_cast<qsizetype>(files_.size()); }

private:
    bool windowCanLoad() const;
    void bringToFront();
    void openWaiting();

    QPointer<FrmMain> window_;
    std::deque<QByteArray> files_;
    QTimer retry_;
    bool opening_ = false;
};

}  // namespace vexa::gui
