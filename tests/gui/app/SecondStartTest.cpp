// A second start of the editor while one runs on the same Program Folder:
// the running editor is this test's own start-up (its real StartUp, window
// and listener, answered by scripted dialogs); the second is the built
// vexa-editor, started with raw bytes as a file manager starts it.
#include "gui/app/StartUp.h"

#include "gui/app/FrmMain.h"
#include "gui/app/FileHandOverWire.h"
#include "gui/app/SingleInstance.h"
#include "core/config/Messages.h"
#include "core/controlfile/ControlFileWriter.h"
#include "core/model/Project.h"

#include "DocumentEdits.h"
#include "ScriptedDialogs.h"
#include "TestPaths.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vexa::gui {
namespace {

namespace fs = std::filesystem;

constexpr int kNoExit = -1;

QString qpath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

struct RunningEditor {
    test::TempDir dir;
    fs::path program = dir / "program";
    test::ScriptedDialogs dialogs;
    std::unique_ptr<StartUp> startUp;
    std::unique_ptr<FrmMain> window;

    RunningEditor() {
        fs::create_directories(program);
        // Multi-sheet, so that a sheet's name is carried by the file.
        test::writeBytes(program / "vexacontrol.ini", "[System]\r\nMaxLine=95\r\nAddFunction1=1\r\n");
        StartUpOptions o;
        o.programFolder = qpath(program);
        o.splash = false;
        o.firstStartRecord = qpath(dir / "first-start");
        o.documentsFolder = qpath(dir / "documents");
        o.dialogs = &dialogs;
        startUp = std::make_unique<StartUp>(o);
        window = startUp->run();
    }

    // A card the running editor can load, under a name in CP932 (not UTF-8).
    fs::path writeCard(const std::string& sheetName) const {
        Project p = StartingProject(window->configuration());
        p.card.cardName = "CARD01";
        p.sheets[0].header.name = sheetName;
        const fs::path card = dir / "\x92\xa9.vxa";  // 「朝」
        EXPECT_TRUE(WriteControlFile(p, window->configuration().settings, card));
        return card;
    }

    // Runs `vexa-editor --home PROGRAM FILE` while this editor keeps running
    // its event loop; its exit code, or kNoExit when it had to be killed.
    int startSecond(const fs::path& file) const {
        const std::string editor = VEXA_EDITOR_PATH;
        std::vector<std::string> args{editor, "--home", program.native(), file.native()};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, editor.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return kNoExit;
        int status = 0;
        if (!QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30000)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return kNoExit;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : kNoExit;
    }

    QString statusPath() const { return window->findChild<QLabel*>("StatusBar1Panel1")->text(); }
};

bool displayForASecondEditor() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

TEST(SecondStart, AFileGivenToASecondStartIsOpenedByTheRunningEditor) {
    if (!displayForASecondEditor())
        GTEST_SKIP() << "no display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY) for the second editor";
    RunningEditor running;
    ASSERT_NE(running.window, nullptr);
    const fs::path card = running.writeCard("朝の放送");

    EXPECT_EQ(running.startSecond(card), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return running.window->project().sheets[0].header.name == "朝の放送"; }, 5000));
    EXPECT_EQ(running.window->project().card.cardName, "CARD01");
    EXPECT_EQ(running.statusPath(), QString::fromStdString(card.native()));
    EXPECT_FALSE(running.window->document().modified());
    EXPECT_TRUE(running.dialogs.shown.empty());  // no question for an unchanged Project, no 2000
}

TEST(SecondStart, UnsavedChangesAreAskedAboutAndDeclinedKeepTheProject) {
    if (!displayForASecondEditor())
        GTEST_SKIP() << "no display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY) for the second editor";
    RunningEditor running;
    ASSERT_NE(running.window, nullptr);
    const fs::path card = running.writeCard("朝の放送");
    test::renameSheet(running.window->document(), 0, "未保存");
    running.dialogs.answers = {MessageAnswer::No};

    EXPECT_EQ(running.startSecond(card), 0);  // the running editor has the file; the answer is its user's

    ASSERT_TRUE(QTest::qWaitFor([&] { return !running.dialogs.shown.empty(); }, 5000));
    EXPECT_EQ(running.dialogs.texts(), std::vector<std::string>{GetMsg(msg::kClearQuestion)});
    EXPECT_EQ(running.window->project().sheets[0].header.name, "未保存");
    EXPECT_TRUE(running.window->document().modified());
    EXPECT_TRUE(running.statusPath().isEmpty());
}

// A file that comes while a modal window is open waits for it to close: no
// question over another one, and the file is not lost.
TEST(SecondStart, AFileWaitsWhileAModalWindowIsOpen) {
    if (!displayForASecondEditor())
        GTEST_SKIP() << "no display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY) for the second editor";
    RunningEditor running;
    ASSERT_NE(running.window, nullptr);
    const fs::path card = running.writeCard("朝の放送");
    test::renameSheet(running.window->document(), 0, "未保存");
    running.dialogs.answers = {MessageAnswer::Yes};
    QDialog settings(running.window.get());
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();

    EXPECT_EQ(running.startSecond(card), 0);
    QTest::qWait(1000);  // time enough to do it wrong
    EXPECT_TRUE(running.dialogs.shown.empty());
    EXPECT_EQ(running.window->project().sheets[0].header.name, "未保存");

    settings.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.window->project().sheets[0].header.name == "朝の放送"; }, 5000));
    EXPECT_EQ(running.dialogs.texts(), std::vector<std::string>{GetMsg(msg::kClearQuestion)});
}

// A lock holder that does not answer (not listening, or hung): the second
// start says so, naming the file, and ends without a window; it never shows
// 2000 for a file.
TEST(SecondStart, AFileNobodyTakesIsSaidNamingIt) {
    test::TempDir dir;
    const fs::path program = dir / "program";
    fs::create_directories(program);
    SingleInstance holder(qpath(program));
    ASSERT_EQ(holder.acquire(), SingleInstance::Result::Acquired);
    const QByteArray file = "/cards/\x92\xa9.vxa";

    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "listening, never answering" : "not listening");
        QLocalServer hung;  // this thread does not answer while the second start waits
        if (listening) {
            ASSERT_TRUE(hung.listen(FileHandOverWire::socketPath(holder.lockFilePath())));
        }
        test::ScriptedDialogs dialogs;
        StartUpOptions o;
        o.programFolder = qpath(program);
        o.splash = false;
        o.dialogs = &dialogs;
        o.file = file;
        o.handOverWait = std::chrono::milliseconds(300);
        StartUp second(o);

        EXPECT_EQ(second.run(), nullptr);
        EXPECT_FALSE(second.handedOver());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find("「" + file.toStdString() + "」"), std::string::npos);
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
        EXPECT_FALSE(fs::exists(program / "vexacontrol.ini"));
    }
}

}  // namespace
}  // namespace vexa::gui
