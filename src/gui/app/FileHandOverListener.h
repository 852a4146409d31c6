#pragma once
// The running editor's side of a hand-over: listens at the Program Folder's
// hand-over socket while the editor runs, reads each peer's request without
// ever waiting for it (a peer gets a few seconds to send, then is cut off),
// answers, and passes on each file taken.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace vexa::gui {

class FileHandOverListener : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPeerWait{5000};

    explicit FileHandOverListener(QObject* parent = nullptr, std::chrono::milliseconds peerWait = kPeerWait);
    ~FileHandOverListener() override;

    // Listens at `socketPath`, replacing what an editor that was killed left
    // there: only the holder of the Program Folder's lock may call it. False
    // when no socket can be made there.
    bool listen(const QString& socketPath);
    QString errorText() const;  // why listen() failed

signals:
    // A peer handed over `path` (absolute, any bytes) and was told so.
    void fileHandedOver(const QByteArray& path);

private:
    void acceptPeers();
    void readFrom(QLocalSocket* peer, QByteArray& received);

    QLocalServer* server_;
    std::chrono::milliseconds peerWait_;
};

}  // namespace vexa::gui
