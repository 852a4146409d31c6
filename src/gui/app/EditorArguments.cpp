/*
 * Reads the editor's arguments with QCommandLineParser into an EditorArguments. It stops at the
 * first of a parse error, help, version or too many files. Only the Run case fills the other
 * fields, and the file to load is turned into absolute bytes by absoluteFile.
 */
#include "gui/app/EditorArguments.h"

#include "gui/app/ArgumentBytes.h"

#include <QCommandLineParser>
#include <QDir>

#include <filesystem>

namespace vexa::gui {
namespace {

// A relative name is taken from the folder the editor started in, as bytes:
// neither the folder's name nor the file's need be UTF-8.
QByteArray absoluteFile(const QString& file) {
    const QByteArray name = ArgumentBytes(file);
    // Converting back with ArgumentBytes gives the name's original bytes, so a name that is not
    // UTF-8 still joins the folder unchanged.
    if (name.startsWith('/'))
        return name;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return name;  // the folder is gone: nothing to take the name from
    // native() gives the folder as bytes, so neither part goes through text decoding: "a.vxa" in
    // /home/u gives "/home/u/a.vxa".
    return QByteArray::fromStdString(folder.native()) + '/' + name;
}

}  // namespace

EditorArguments ParseEditorArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Single-dash words count as long options, so -home DIR works like --home DIR.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption home("home", QString(), "DIR");
    const QCommandLineOption noSplash("no-splash");
    const QCommandLineOption makeHome("make-home");
    const QCommandLineOption screenshot("screenshot", QString(), "FILE");
    const QCommandLineOption load("load", QString(), "FILE");
    const QCommandLineOption screenshotOf("screenshot-of", QString(), "STEPS");
    parser.addOptions({help, version, home, makeHome, noSplash, screenshot, screenshotOf, load});

    EditorArguments a;
    // parse reports errors without printing or exiting, leaving the answer to the caller.
    if (!parser.parse(arguments)) {
        a.action = EditorArguments::Action::Error;
        a.error = parser.errorText();
        return a;
    }
    // Help wins over version, and both are answered before the file count is checked.
    if (parser.isSet(help)) {
        a.action = EditorArguments::Action::Help;
        return a;
    }
    if (parser.isSet(version)) {
        a.action = EditorArguments::Action::Version;
        return a;
    }
    const QStringList files = parser.positionalArguments();
    // A file can be given as a positional argument or with --load, never both and never two.
    if (files.size() > 1 || (!files.isEmpty() && parser.isSet(load))) {
        a.action = EditorArguments::Action::Error;
        a.error = QString::fromUtf8("読み込むコントロールファイルは一つだけ指定できます。");
        return a;
    }
    // A relative --home is made absolute against the current folder.
    a.home = parser.isSet(home) ? QDir(parser.value(home)).absolutePath() : QString();
    a.makeHome = parser.isSet(makeHome);
    a.splash = !parser.isSet(noSplash);
    a.screenshot = parser.value(screenshot);
    if (parser.isSet(screenshotOf))
        a.screenshotSteps = parser.value(screenshotOf).split(',', Qt::SkipEmptyParts);
    // A file manager passes the file alone, as does a double-click on a .vxa.
    const QString file = files.isEmpty() ? parser.value(load) : files.first();
    a.load = file.isEmpty() ? QByteArray() : absoluteFile(file);
    return a;
}

QString EditorHelpText() {
    return QString::fromUtf8(
        "使い方: vexa-editor [オプション] [コントロールファイル]\n"
        "\n"
        "Vexa Editor 2J：Vexa 機器のカードに入れるコントロールファイルと WAVE ファイルを作ります。\n"
        "\n"
        "オプション:\n"
        "  -h, --help         この説明を表示して終了します。\n"
        "  -v, --version      版を表示して終了します。\n"
        "  --home <フォルダ>  このフォルダをプログラムフォルダとして使います（既定は、実行ファイルのフォルダに\n"
        "                     vexacontrol.ini があり書き込めればそのフォルダ、なければ ~/.config/vexa-editor）。\n"
        "                     フォルダには vexacontrol.ini が必要です。\n"
        "  --make-home        --home のフォルダを作り、インストールされている既定のファイルを入れてから起動します。\n"
        "  --no-splash        起動画面を表示しません。\n"
        "  --load <ファイル>  起動後に、このコントロールファイル（.vxa、.ktr、.wpj）を読み込みます。\n"
        "\n"
        "引数:\n"
        "  コントロールファイル  起動後に読み込むファイル（--load と同じ）。同じプログラムフォルダで\n"
        "                        エディタが既に起動していれば、そのエディタで開きます。\n");
}

}  // namespace vexa::gui
