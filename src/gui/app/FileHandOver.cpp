/*
 * Connects to the running editor's local socket, writes one length-prefixed request and reads a
 * one-byte reply, all against a single deadline made from send's wait. Connecting, writing and
 * reading each spend what is left of that same deadline. Any failure on the way gives NoAnswer. A
 * reply byte equal to kTaken gives Taken, and any other byte gives Refused.
 */
#include "gui/app/FileHandOver.h"

#include "gui/app/FileHandOverWire.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace vexa::gui {
namespace {

constexpr unsigned long kRetryMilliseconds = 100;

// Milliseconds left before the deadline, as the int that the Qt wait calls take.
int remaining(const QDeadlineTimer& deadline) { return static_cast<int>(deadline.remainingTime()); }

// An editor that has just taken the lock may not listen yet: it is tried
// again until the deadline.
bool connectBefore(QLocalSocket& socket, const QString& socketPath, const QDeadlineTimer& deadline) {
    while (!deadline.hasExpired()) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(remaining(deadline)))
            return true;
        // abort clears the failed attempt so that the next pass can connect again, and the pause
        // keeps the loop from spinning while nothing listens.
        socket.abort();
        QThread::msleep(kRetryMilliseconds);
    }
    return false;
}

bool sendBefore(QLocalSocket& socket, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    socket.write(bytes);
    // One waitForBytesWritten may flush only part of the buffer, so this loops until nothing is
    // left.
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(remaining(deadline)))
            return false;
    return true;
}

}  // namespace

FileHandOver::Result FileHandOver::send(const QString& socketPath, const QByteArray& file,
                                        std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    QLocalSocket socket;
    if (!connectBefore(socket, socketPath, deadline) ||
        !sendBefore(socket, FileHandOverWire::request(file), deadline))
        return Result::NoAnswer;
    while (socket.bytesAvailable() == 0)
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining(deadline)))
            return Result::NoAnswer;
    char reply = 0;
    socket.read(&reply, 1);
    return reply == FileHandOverWire::kTaken ? Result::Taken : Result::Refused;
}

std::string FileHandOver::failureText(Result result, const QByteArray& file) {
    // Every result other than Refused, Taken included, gets the text about an editor that does not
    // answer.
    const std::string named = "「" + file.toStdString() + "」を開けませんでした。\n";
    if (result == Result::Refused)
        return named + "起動しているソフトウェアが、このファイル名を受け付けませんでした。";
    return named + "同じプログラムフォルダで起動しているソフトウェアが応答しません。"
                   "しばらくしてから、もう一度開いてください。";
}

}  // namespace vexa::gui
