/*
 * Decides which folder holds a run's settings and files, and fills a new one from installed
 * defaults. ChooseProgramFolder picks Home (a --home path), Portable (the executable's folder
 * holding vexacontrol.ini and writable) or Installed (a per-user XDG config folder), and settles
 * where the user guide is read. CurrentProgramFolderInputs gathers the process facts that choice
 * reads. ResolveProgramFolder runs the choice, seeds an Installed folder (or a Home one under
 * --make-home) through SeedProgramFolder, checks a Home folder, and builds the ProgramPaths.
 * Seeding copies only files that are absent, so files the user has edited survive later runs.
 */
#include "core/app/ProgramFolderChoice.h"

#include "core/files/FileReplacement.h"
#include "core/files/InputFile.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace vexa {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "vexa-editor";

// Needs search permission (X_OK) as well as write permission, since files cannot be created in a
// folder that cannot be searched; access() checks with the real user and group ids.
bool writableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool isPortable(const fs::path& executableFolder) {
    std::error_code ec;
    // Both conditions must hold: a copy holding vexacontrol.ini in a folder it may not write is
    // treated as Installed. A filesystem error reads as no file through ec.
    return fs::is_regular_file(executableFolder / "vexacontrol.ini", ec) && writableFolder(executableFolder);
}

fs::path perUserFolder(const ProgramFolderInputs& in) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (!in.xdgConfigHome.empty() && fs::path(in.xdgConfigHome).is_absolute())
        return fs::path(in.xdgConfigHome) / kFolderName;
    // With no usable XDG_CONFIG_HOME, HOME=/home/a gives /home/a/.config/vexa-editor; with HOME
    // unset as well, the result is /.config/vexa-editor.
    return fs::path(in.userHome.empty() ? "/" : in.userHome) / ".config" / kFolderName;
}

// <prefix>/bin/vexa-editor → <prefix>/share/…
fs::path shareFolder(const fs::path& executableFolder) { return executableFolder.parent_path() / "share"; }

// The delivered files are a few kilobytes each.
constexpr std::uint64_t kMaxSeededBytes = 1024 * 1024;

bool readWhole(const fs::path& file, std::string& bytes) {
    // The result is false when the file cannot be opened or readAll yields nothing; `bytes`
    // changes only on success.
    InputFile in(file, kMaxSeededBytes);
    auto read = in ? in.readAll() : std::nullopt;
    if (!read)
        return false;
    bytes = std::move(*read);
    return true;
}

}  // namespace

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderInputs& in) {
    ProgramFolderChoice choice;
    // --home wins over a portable copy. fs::absolute resolves a relative path against the current
    // folder at this moment.
    if (!in.home.empty()) {
        choice.kind = ProgramFolderKind::Home;
        choice.folder = fs::absolute(in.home);
    } else if (isPortable(in.executableFolder)) {
        choice.kind = ProgramFolderKind::Portable;
        choice.folder = in.executableFolder;
    } else {
        choice.kind = ProgramFolderKind::Installed;
        choice.folder = perUserFolder(in);
        // Only the Installed kind records defaultsFolder; for example, an executable in /usr/bin
        // gives /usr/share/vexa-editor.
        choice.defaultsFolder = shareFolder(in.executableFolder) / kFolderName;
    }
    // The guide lies beside a portable program; an installed one has it with
    // its documentation, shared by every user.
    const fs::path installedGuide = shareFolder(in.executableFolder) / "doc" / kFolderName / "UserGuide.html";
    std::error_code ec;
    // Installed uses the shared guide. Home and Portable use their own UserGuide.html and fall
    // back to the shared one only when theirs is absent and the shared one exists. Both checks
    // reuse ec, and an error reads as "does not exist".
    if (choice.kind == ProgramFolderKind::Installed ||
        (!fs::exists(choice.folder / "UserGuide.html", ec) && fs::exists(installedGuide, ec)))
        choice.userGuide = installedGuide;
    else
        choice.userGuide = choice.folder / "UserGuide.html";
    return choice;
}

ProgramFolderInputs CurrentProgramFolderInputs(const fs::path& home) {
    ProgramFolderInputs in;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When /proc/self/exe cannot be read, the current folder is used as the executable's folder
    // instead.
    in.executableFolder = ec ? fs::current_path() : exe.parent_path();
    in.home = home;
    // An unset variable leaves the field empty, and perUserFolder treats an empty value as absent.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"))
        in.xdgConfigHome = xdg;
    if (const char* user = std::getenv("HOME"))
        in.userHome = user;
    return in;
}

SeedResult SeedProgramFolder(const fs::path& folder, const fs::path& defaults) {
    SeedResult result;
    std::error_code ec;
    // Every missing level is created, and an existing folder is not an error. A path that exists
    // as a file fails the is_directory check.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        result.error = folder.string() + ": " + (ec ? ec.message() : "not a folder");
        return result;
    }
    // A failed file does not stop the loop, so the other files are still copied. `error` keeps
    // only the last failure, and `copied` lists what was written.
    for (const std::string& name : kSeededFiles) {
        const fs::path target = folder / name;
        // symlink_status makes a dangling link count as present, so it is neither written through
        // nor replaced.
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        std::string bytes;
        if (!readWhole(defaults / name, bytes)) {
            result.error = (defaults / name).string() + ": cannot be read";
            continue;
        }
        const WriteResult written = ReplaceFileContents(target, bytes);
        if (!written) {
            result.error = written.message;
            continue;
        }
        result.copied.push_back(name);
    }
    return result;
}

namespace {

// Where --make-home takes its files: the installed defaults, else the
// folder of a portable program.
fs::path homeDefaults(const ProgramFolderInputs& in) {
    std::error_code ec;
    const fs::path installed = shareFolder(in.executableFolder) / kFolderName;
    // A share folder without vexacontrol.ini is not taken as defaults; the executable's own folder
    // supplies the files instead, as for a portable copy.
    if (fs::is_regular_file(installed / "vexacontrol.ini", ec))
        return installed;
    return in.executableFolder;
}

// Empty when the folder is usable. Otherwise the text names the folder and ends with a hint about
// --make-home. The settings file counts as present even when it is a dangling link.
std::string homeProblemOf(const fs::path& folder) {
    std::error_code ec;
    const std::string hint = "\n--make-home を付けると、インストールされている既定のファイルで作ります。";
    if (!fs::is_directory(folder, ec))
        return "--home のフォルダ「" + folder.string() + "」がありません。" + hint;
    if (!fs::exists(fs::symlink_status(folder / "vexacontrol.ini", ec)))
        return "--home のフォルダ「" + folder.string() + "」に設定ファイル vexacontrol.ini がありません。" + hint;
    return {};
}

}  // namespace

ResolvedProgramFolder ResolveProgramFolder(const ProgramFolderInputs& inputs) {
    ResolvedProgramFolder resolved;
    resolved.choice = ChooseProgramFolder(inputs);
    // Seeding runs on every Installed start and copies only what is missing. A seed error is
    // recorded, but resolution goes on.
    if (resolved.choice.kind == ProgramFolderKind::Installed)
        resolved.seedError = SeedProgramFolder(resolved.choice.folder, resolved.choice.defaultsFolder).error;
    if (resolved.choice.kind == ProgramFolderKind::Home) {
        if (inputs.makeHome)
            resolved.seedError = SeedProgramFolder(resolved.choice.folder, homeDefaults(inputs)).error;
        // The check runs after any --make-home seeding, so a successful fill leaves no problem in
        // the same run.
        resolved.homeProblem = homeProblemOf(resolved.choice.folder);
    }
    resolved.paths = ProgramPaths::forFolder(resolved.choice.folder);
    // The guide path from forFolder is overridden by the one ChooseProgramFolder settled on.
    resolved.paths.userGuide = resolved.choice.userGuide;
    return resolved;
}

const char* ProgramFolderKindName(ProgramFolderKind kind) {
    switch (kind) {
    case ProgramFolderKind::Home: return "home";
    case ProgramFolderKind::Portable: return "portable";
    case ProgramFolderKind::Installed: return "installed";
    }
    // Reached only for a value outside the three named kinds.
    return "";
}

}  // namespace vexa
