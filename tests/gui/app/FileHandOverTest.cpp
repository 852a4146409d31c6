// The hand-over of a file to the running editor, in one process: the bytes
// on the wire, where the two sides meet, the listener against peers that
// misbehave, and the sender against a listener on another thread.
#include "gui/app/FileHandOver.h"
#include "gui/app/FileHandOverListener.h"
#include "gui/app/FileHandOverWire.h"

#include "TestPaths.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <sys/stat.h>
#include <sys/un.h>

namespace vexa::gui {
namespace {

namespace fs = std::filesystem;
using State = FileHandOverWire::Read::State;

const QByteArray kCp932Name = "/cards/\x92\xa9\x82\xcc\x95\xfa\x91\x97.vxa";  // 「朝の放送」 in CP932

QString qpath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

QByteArray lengthThen(quint32 length, const QByteArray& rest) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((length >> shift) & 0xff);
    return bytes + rest;
}

TEST(FileHandOverWire, ARequestIsTheLengthThenTheNameByteForByte) {
    const QByteArray request = FileHandOverWire::request(kCp932Name);
    EXPECT_EQ(request, lengthThen(static_cast<quint32>(kCp932Name.size()), kCp932Name));
    // Any part of it is not yet a request; all of it is.
    for (qsizetype size = 0; size < request.size(); ++size)
        EXPECT_EQ(FileHandOverWire::readRequest(request.left(size)).state, State::Incomplete) << size;
    const FileHandOverWire::Read read = FileHandOverWire::readRequest(request);
    EXPECT_EQ(read.state, State::Complete);
    EXPECT_EQ(read.path, kCp932Name);
}

TEST(FileHandOverWire, WhatIsNoAbsolutePathOfAtMostPathMaxBytesIsRefused) {
    const QByteArray longest = '/' + QByteArray(PATH_MAX - 1, 'a');
    struct Case {
        const char* name;
        QByteArray received;
        State state;
    };
    const Case cases[] = {
        {"the longest name", FileHandOverWire::request(longest), State::Complete},
        {"one byte longer, told by the length alone", lengthThen(PATH_MAX + 1, "/"), State::Refused},
        {"a length of four gigabytes", lengthThen(0xffffffffu, ""), State::Refused},
        {"an empty name", lengthThen(0, ""), State::Refused},
        {"a relative name", FileHandOverWire::request("cards/A.vxa"), State::Refused},
        {"a NUL inside", FileHandOverWire::request(QByteArray("/cards/A\0.vxa", 13)), State::Refused},
        {"more than announced", FileHandOverWire::request("/A.vxa") + "/B.vxa", State::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileHandOverWire::readRequest(c.received).state, c.state);
    }
}

TEST(FileHandOverWire, EachProgramFolderHasItsOwnSocketAndEverySocketPathFits) {
    test::TempDir dir;
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "other");
    fs::create_directory_symlink(dir / "program", dir / "linked");
    const QString lock = qpath(dir / "program" / ".vexa-editor.lock");
    test::writeBytes(dir / "program" / ".vexa-editor.lock", "");
    test::writeBytes(dir / "other" / ".vexa-editor.lock", "");

    const QString socket = FileHandOverWire::socketPath(lock);
    EXPECT_EQ(FileHandOverWire::socketPath(qpath(dir / "linked" / "." / ".vexa-editor.lock")), socket);
    EXPECT_NE(FileHandOverWire::socketPath(qpath(dir / "other" / ".vexa-editor.lock")), socket);

    // A runtime folder too deep for a socket's path gives one that fits.
    const fs::path deep = dir / std::string(120, 'r');
    fs::create_directories(deep);
    ::chmod(deep.c_str(), 0700);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(deep.native()));
    const QString fitted = FileHandOverWire::socketPath(lock);
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_LT(QFile::encodeName(fitted).size(), static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)));
    QLocalServer server;
    EXPECT_TRUE(server.listen(fitted)) << server.errorString().toStdString();
}

// A listener in this thread, at a socket of its own.
struct Listening {
    test::TempDir dir;
    QString socket = qpath(dir / "s");
    FileHandOverListener listener{nullptr, std::chrono::milliseconds(300)};
    QSignalSpy taken{&listener, &FileHandOverListener::fileHandedOver};

    Listening() { EXPECT_TRUE(listener.listen(socket)); }
};

// The peer's side, written by hand and without waiting in this thread.
QByteArray answerTo(QLocalSocket& peer, const QList<QByteArray>& pieces) {
    for (const QByteArray& piece : pieces) {
        peer.write(piece);
        QTest::qWait(20);  // each piece comes on its own
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.bytesAvailable() > 0 || peer.state() != QLocalSocket::ConnectedState; },
                                5000));
    return peer.readAll();
}

TEST(FileHandOverListener, ARequestInPiecesIsTakenAndAnswered) {
    Listening l;
    QLocalSocket peer;
    peer.connectToServer(l.socket);
    ASSERT_TRUE(peer.waitForConnected(1000));
    const QByteArray request = FileHandOverWire::request(kCp932Name);
    EXPECT_EQ(answerTo(peer, {request.left(2), request.mid(2, 7), request.mid(9)}),
              QByteArray(1, FileHandOverWire::kTaken));
    ASSERT_EQ(l.taken.size(), 1);
    EXPECT_EQ(l.taken[0][0].toByteArray(), kCp932Name);
}

TEST(FileHandOverListener, APeerThatAnnouncesTooMuchOrFallsSilentIsLetGo) {
    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        QByteArray answer;
    };
    const Case cases[] = {
        {"too long", {lengthThen(PATH_MAX + 1, QByteArray(PATH_MAX + 1, '/'))}, QByteArray(1, FileHandOverWire::kRefused)},
        {"silent half-way", {lengthThen(10, "/ca")}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listening l;
        QLocalSocket peer;
        peer.connectToServer(l.socket);
        ASSERT_TRUE(peer.waitForConnected(1000));
        EXPECT_EQ(answerTo(peer, c.pieces), c.answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_EQ(l.taken.size(), 0);
    }
}

// The listener on a thread of its own, so that this thread may wait as a
// second start does.
class ListenerThread {
public:
    explicit ListenerThread(const QString& socket) : listener_(new FileHandOverListener) {
        listener_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, listener_, &QObject::deleteLater);
        QObject::connect(
            listener_, &FileHandOverListener::fileHandedOver, listener_,
            [this](const QByteArray& path) {
                const std::lock_guard lock(mutex_);
                taken_.push_back(path);
            },
            Qt::DirectConnection);
        thread_.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            listener_, [&] { listening = listener_->listen(socket); }, Qt::BlockingQueuedConnection);
        EXPECT_TRUE(listening);
    }
    ~ListenerThread() {
        thread_.quit();
        thread_.wait();  // the listener is gone with the thread
    }
    std::vector<QByteArray> taken() {
        const std::lock_guard lock(mutex_);
        return taken_;
    }

private:
    QThread thread_;
    FileHandOverListener* listener_;
    std::mutex mutex_;
    std::vector<QByteArray> taken_;
};

TEST(FileHandOver, TheListenerTakesAnAbsoluteNameAndRefusesAnyOther) {
    test::TempDir dir;
    const QString socket = qpath(dir / "s");
    ListenerThread listening(socket);
    struct Case {
        QByteArray file;
        FileHandOver::Result result;
    };
    const Case cases[] = {
        {kCp932Name, FileHandOver::Result::Taken},
        {"cards/A.vxa", FileHandOver::Result::Refused},
        {'/' + QByteArray(PATH_MAX, 'a'), FileHandOver::Result::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.left(20).toStdString());
        EXPECT_EQ(FileHandOver::send(socket, c.file, std::chrono::seconds(10)), c.result);
    }
    EXPECT_EQ(listening.taken(), std::vector<QByteArray>{kCp932Name});
}

// Whether nothing listens (an editor hung before it listened, or one that
// never does) or a listener never answers (hung later), the sender gives up
// at its deadline and says so.
TEST(FileHandOver, NoListenerOrASilentOneIsNoAnswer) {
    test::TempDir dir;
    const QString socket = qpath(dir / "s");
    EXPECT_EQ(FileHandOver::send(socket, kCp932Name, std::chrono::milliseconds(300)), FileHandOver::Result::NoAnswer);
    QLocalServer hung;  // this thread does not run its event loop while sending
    ASSERT_TRUE(hung.listen(socket));
    EXPECT_EQ(FileHandOver::send(socket, kCp932Name, std::chrono::milliseconds(300)), FileHandOver::Result::NoAnswer);
}

}  // namespace
}  // namespace vexa::gui
