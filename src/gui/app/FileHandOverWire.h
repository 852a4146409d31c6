#pragma once
// What both sides of a hand-over agree on: a second start of the editor with
// a file gives that file to the editor that runs on the same Program Folder.
// They meet at a local socket named after the Program Folder's lock, so two
// Program Folders never share one. The request is the file's name as bytes
// (any bytes but NUL, absolute, at most PATH_MAX), after its length as four
// bytes, most significant first; the answer is one byte.
#include <QByteArray>
#include <QString>

#include <climits>

namespace vexa::gui {

class FileHandOverWire {
public:
    static constexpr qsizetype kLengthBytes = 4;
    static constexpr qsizetype kMaxPathBytes = PATH_MAX;
    // The most a listener reads from one peer: one byte more than the longest
    // request, to see a peer that sends more than it announced.
    static constexpr qsizetype kReadLimit = kLengthBytes + kMaxPathBytes + 1;
    static constexpr char kTaken = 0x06;    // the running editor has the file
    static constexpr char kRefused = 0x15;  // not a request this editor can take

    // The socket of the editor holding `lockFilePath`: in the user's runtime
    // folder (private to the user), named by a hash of the lock file's
    // canonical path and the user's id; in /tmp when there is no runtime
    // folder or its path would make the socket's longer than one may be.
    static QString socketPath(const QString& lockFilePath);

    static QByteArray request(const QByteArray& path);

    struct Read {
        enum class State { Incomplete, Complete, Refused };
        State state = State::Incomplete;
        QByteArray path;  // for Complete
    };
    // What the bytes received so far from one peer hold.
    static Read readRequest(const QByteArray& received);
};

}  // namespace vexa::gui
