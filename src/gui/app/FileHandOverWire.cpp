/*
 * Derives the socket path both sides use from a hash of the lock file's canonical path. It also
 * builds and parses the request: a four-byte big-endian length followed by the path bytes.
 * readRequest is given everything received so far and returns Incomplete until the announced
 * length has arrived, so a caller can feed it a growing buffer. It refuses a zero or oversized
 * length, extra bytes, a relative path and an embedded NUL.
 */
#include "gui/app/FileHandOverWire.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cstdlib>
#include <sys/un.h>
#include <unistd.h>

namespace vexa::gui {
namespace {

// Another spelling of the same folder (a link, "a/./b") names the same lock.
QByteArray canonicalPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    char* resolved = ::realpath(bytes.constData(), nullptr);
    // When realpath fails, for example because the lock file does not exist yet, the encoded
    // spelling is hashed as given.
    if (!resolved)
        return bytes;
    const QByteArray canonical(resolved);
    std::free(resolved);
    return canonical;
}

bool fitsASocketPath(const QString& path) {
    // Strictly less than sun_path's size, which leaves room for the terminating NUL.
    return QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

}  // namespace

QString FileHandOverWire::socketPath(const QString& lockFilePath) {
    const QByteArray hash = QCryptographicHash::hash(canonicalPath(lockFilePath), QCryptographicHash::Sha256);
    // Only the first 12 hash bytes are used, as 24 hex digits, which keeps the name short. For uid
    // 1000 the name is vexa-editor-1000- followed by those digits.
    const QString name =
        QStringLiteral("vexa-editor-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash.left(12).toHex()));
    // Without XDG_RUNTIME_DIR (a login without a session manager) Qt would
    // make a runtime folder in /tmp, and warn; /tmp serves as well.
    const QString runtime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                                ? QString()
                                : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = runtime + '/' + name;
    if (!runtime.isEmpty() && fitsASocketPath(inRuntime))
        return inRuntime;
    return QStringLiteral("/tmp/") + name;
}

QByteArray FileHandOverWire::request(const QByteArray& path) {
    QByteArray bytes(kLengthBytes, '\0');
    // For example, a 5-byte path gets the prefix 00 00 00 05.
    qToBigEndian(static_cast<quint32>(path.size()), bytes.data());
    return bytes + path;
}

FileHandOverWire::Read FileHandOverWire::readRequest(const QByteArray& received) {
    using State = Read::State;
    if (received.size() < kLengthBytes)
        return {};
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    // A bad length is refused at once rather than waiting for bytes that may never come.
    if (length == 0 || length > static_cast<quint32>(kMaxPathBytes))
        return {State::Refused, {}};
    const qsizetype whole = kLengthBytes + static_cast<qsizetype>(length);
    if (received.size() < whole)
        return {};
    // Bytes beyond the announced length make the request malformed. The listener's read limit
    // leaves room for one such byte even after a maximal request.
    if (received.size() > whole)
        return {State::Refused, {}};
    QByteArray path = received.mid(kLengthBytes);
    if (!path.startsWith('/') || path.contains('\0'))
        return {State::Refused, {}};
    return {State::Complete, path};
}

}  // namespace vexa::gui
