// The editor's command line: options, a file given alone, and help without a display.
#include "gui/app/EditorArguments.h"

#include "gui/app/ArgumentBytes.h"

#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace vexa::gui {
namespace {

using Action = EditorArguments::Action;

TEST(EditorArguments, OptionsAndAFileGivenAlone) {
    struct Case {
        QStringList args;
        Action action;
        QByteArray load;
    };
    const QByteArray cwd = QFile::encodeName(QDir::currentPath());
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"/cards/A.vxa"}, Action::Run, "/cards/A.vxa"},       // a file manager's way
        {{"B.vxa"}, Action::Run, cwd + "/B.vxa"},             // relative to where it started
        {{ArgumentText("/cards/\x82\xa0.vxa")}, Action::Run, "/cards/\x82\xa0.vxa"},  // a CP932 name, byte for byte
        {{ArgumentText("\x82\xa0.vxa")}, Action::Run, cwd + "/\x82\xa0.vxa"},
        {{"--load", "/cards/A.vxa"}, Action::Run, "/cards/A.vxa"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--frobnicate"}, Action::Error, ""},
        {{"A.vxa", "B.vxa"}, Action::Error, ""},
        {{"--load", "A.vxa", "B.vxa"}, Action::Error, ""},
        {{"--home"}, Action::Error, ""},  // the folder is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const EditorArguments a = ParseEditorArguments(QStringList{"vexa-editor"} + c.args);
        EXPECT_EQ(a.action, c.action);
        EXPECT_EQ(a.load, c.load);
        EXPECT_EQ(a.error.isEmpty(), c.action != Action::Error);
    }
    const EditorArguments a = ParseEditorArguments({"vexa-editor", "--home", "/opt/vexa", "--no-splash"});
    EXPECT_EQ(a.home, "/opt/vexa");
    EXPECT_FALSE(a.splash);
}

// Arguments are bytes: whatever they hold comes back unchanged, and UTF-8
// reads as the text it is.
TEST(EditorArguments, EveryArgumentKeepsItsBytes) {
    const QByteArray cases[] = {
        "/cards/A.vxa",
        "/カード/朝.vxa",               // UTF-8
        "/cards/\x92\xa9.vxa",          // CP932 「朝」
        "\xe3\x82",                     // a UTF-8 character cut short
        "\x80\xbf",                     // continuation bytes alone
        "\xc0\xaf",                     // an overlong "/"
        "\xed\xa0\x80\xed\xb2\xa0",     // surrogates written as UTF-8
        "\xef\xbf\xbd\xff",             // a real U+FFFD, then a byte no UTF-8 has
        "\xf0\x9f\x92\xa9\xdc",         // U+1F4A9 (its second half is U+DCA9), then a stray byte
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString text = ArgumentText(bytes);
        EXPECT_EQ(ArgumentBytes(text), bytes);
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(text, QString::fromUtf8(bytes));
        }
    }
}

TEST(EditorArguments, HelpNeedsNoDisplayAndListsEveryOptionInJapanese) {
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    editor.setProcessEnvironment(environment);
    editor.start(VEXA_EDITOR_PATH, {"--help"});
    ASSERT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    const QString out = QString::fromUtf8(editor.readAllStandardOutput());
    EXPECT_EQ(out, EditorHelpText());
    for (const char* option : {"--home", "--no-splash", "--load", "コントロールファイル"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(option))) << option;
    EXPECT_FALSE(out.contains("--screenshot"));  // for the project's own scripts

    // Without a display and without --help: a clear line, not Qt's abort.
    editor.start(VEXA_EDITOR_PATH, {"--no-splash"});
    ASSERT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(editor.readAllStandardError()).contains("vexa --help"));
}

}  // namespace
}  // namespace vexa::gui
