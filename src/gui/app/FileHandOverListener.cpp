/*
 * Takes each pending connection and gives it its own growing buffer and a timer that aborts it
 * after peerWait. Whatever has arrived is parsed each time data comes in, so nothing waits on a
 * peer. Once the request is complete or refused, the link from the peer to this object is cut and
 * the peer gets its one-byte answer. The peer is then disconnected and deletes itself when it
 * reports disconnection.
 */
#include "gui/app/FileHandOverListener.h"

#include "gui/app/FileHandOverWire.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace vexa::gui {
namespace {

void answer(QLocalSocket* peer, char reply) {
    peer->write(&reply, 1);
    peer->disconnectFromServer();  // once the answer has been written
}

}  // namespace

FileHandOverListener::FileHandOverListener(QObject* parent, std::chrono::milliseconds peerWait)
    : QObject(parent), server_(new QLocalServer(this)), peerWait_(peerWait) {
    // UserAccessOption limits the socket to the user who runs the editor.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &FileHandOverListener::acceptPeers);
}

FileHandOverListener::~FileHandOverListener() = default;

bool FileHandOverListener::listen(const QString& socketPath) {
    // A stale socket file at the path would make listen fail, so it is removed first.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

QString FileHandOverListener::errorText() const { return server_->errorString(); }

void FileHandOverListener::acceptPeers() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        peer->setReadBufferSize(FileHandOverWire::kReadLimit);  // Qt's own buffer is bounded too
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        // Shared between the readyRead lambda and the first read, so that the collected bytes
        // survive from one signal to the next.
        auto received = std::make_shared<QByteArray>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, received] { readFrom(peer, *received); });
        // The peer is the timer's context, so the timer never fires on a deleted peer. Aborting
        // emits disconnected, which deletes the peer.
        QTimer::singleShot(peerWait_, peer, [peer] { peer->abort(); });
        readFrom(peer, *received);  // what came with the connection
    }
}

void FileHandOverListener::readFrom(QLocalSocket* peer, QByteArray& received) {
    // Reads only up to kReadLimit in total, so a peer that sends more than the longest request
    // leaves one extra byte for readRequest to refuse.
    received += peer->read(FileHandOverWire::kReadLimit - received.size());
    const FileHandOverWire::Read read = FileHandOverWire::readRequest(received);
    if (read.state == FileHandOverWire::Read::State::Incomplete)
        return;
    // This drops the readyRead lambda, whose context is this object. It keeps the link from
    // disconnected to deleteLater, whose receiver is the peer.
    peer->disconnect(this);  // one request per peer: what follows is not read
    if (read.state == FileHandOverWire::Read::State::Refused) {
        answer(peer, FileHandOverWire::kRefused);
        return;
    }
    emit fileHandedOver(read.path);  // queued before the peer hears that it was taken
    answer(peer, FileHandOverWire::kTaken);
}

}  // namespace vexa::gui
