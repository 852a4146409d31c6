// Every `--json` output of vexa carries any file name: names that are no
// UTF-8, control characters, quotes and backslashes, names that only look
// like escapes, names of 255 bytes. The output parses, the name comes back
// by the guide's rule, and the exit code is the documented one.
#include "JsonReading.h"
#include "TestPaths.h"
#include "WaveFileBytes.h"
#include "cli/CardChecking.h"
#include "core/cardcheck/RemovableVolumes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::size_t kNameMax = 255;

// A few names by hand, each for what it breaks.
std::vector<std::string> fixedNames() {
    return {
        "\xff.WAV",                     // the name the card was found with
        "q\"uote\\back\\slash",        // JSON's own escapes
        R"(\xFF\\x41\u0041)",            // UTF-8 that looks like escapes: means itself
        "\x01\x1f\x7f\n\t line",        // control characters
        "日本\xe3\x81\xc0\xaf\xed\xa0\x80",  // cut short, overlong, surrogate
        "\\\xfe\\",                     // backslashes beside a byte that is no UTF-8
        std::string(kNameMax, '\xe3'),  // the longest name, all of it broken
    };
}

// Random names with a fixed seed, weighted to what breaks JSON; every fourth
// one as long as a name can be.
std::vector<std::string> randomNames(std::size_t count) {
    std::mt19937 random(0x6a736f6e);
    const std::vector<std::string> pieces = {"\\", "\"", "\\x", "\\xFF", "\x01", "\n", "\x7f", "日", "\xe6\x97",
                                             "\xc3", "\xff", "\x80", " ", "a", "Z", ".", "-", "\xf0\x9f\x98\x80"};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(1, 16);
    std::vector<std::string> names;
    for (std::size_t n = 0; n < count; ++n) {
        std::string name;
        const bool longest = n % 4 == 3;
        for (int i = longest ? 1000 : length(random); i > 0 && name.size() < kNameMax; --i) {
            const int b = byte(random);
            name += b % 3 == 0 && b != '/' ? std::string(1, static_cast<char>(b)) : pieces[piece(random)];
        }
        name.resize(std::min(name.size(), kNameMax));
        if (name == "." || name == "..")
            name += "x";
        names.push_back(name);
    }
    return names;
}

// A finding of `verify --json` naming `file`, read by the rule.
bool namesFile(const Json& findings, const std::string& file) {
    return std::any_of(findings.begin(), findings.end(), [&](const Json& f) { return textOf(f, "file") == file; });
}

// The texts of the report whose flag must be there exactly when the bytes
// are no UTF-8 (a path holding the name, read back exactly).
void expectPath(const Json& object, const std::string& key, const std::string& path) {
    EXPECT_EQ(textOf(object, key), path) << key;
    EXPECT_EQ(object.contains(key + "_escaped"), !libraryTakes(path)) << key;
}

// The sample (a Control File with its WAVE files) in a folder of the name:
// every command that shows a path shows the name inside it.
void runEveryCommand(const std::string& name) {
    SCOPED_TRACE("name: " + hexOf(name));
    TempDir temp;
    const fs::path dir = temp / name;
    fs::create_directory(dir);
    fs::copy(VEXA_SAMPLE_DIR, dir);
    const std::string control = (dir / "SAMPLE.vxa").string();
    const std::string home = programFolder().string();
    auto run = [&](std::vector<std::string> args, int exitCode) {
        args.insert(args.end(), {"--home", home});
        const CommandResult r = runVexa(args);
        EXPECT_EQ(r.exitCode, exitCode) << args[0] << '\n' << r.err;
        try {
            return Json::parse(r.out);
        } catch (const Json::parse_error& e) {
            ADD_FAILURE() << args[0] << " printed no JSON: " << e.what() << '\n' << r.out << r.err;
            return Json();
        }
    };

    const Json shown = run({"show", control}, 0);
    ASSERT_TRUE(shown.contains("sounds")) << shown.dump();
    for (const Json& sound : shown["sounds"])
        expectPath(sound, "path", (dir / sound["name"].get<std::string>()).string());

    const Json inspected = run({"inspect", "--json", (dir / "OPEN.WAV").string()}, 0);
    ASSERT_EQ(inspected.size(), 1u);
    expectPath(inspected[0], "path", (dir / "OPEN.WAV").string());

    // A name's JSON is no different in the week: it parses and says the same.
    const Json week = run({"week", "--json", "--month", "0", control}, 0);
    EXPECT_EQ(week["sheets"].size(), 2u);

    const fs::path out = temp / "out";
    const Json imported = run({"import", "--json", (dir / "OPEN.WAV").string(), "--out", out.string()}, 0);
    ASSERT_EQ(imported.size(), 1u);
    expectPath(imported[0], "source", (dir / "OPEN.WAV").string());

    // A card made in the folder, with a file of the name the Project does not
    // know: warned about (exit 1), named.
    fs::create_directory(dir / "cards");
    const CommandResult made = runVexa({"card", control, "--card-path", (dir / "cards").string(), "--home", home});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const fs::path card = dir / "cards" / "SAMPLE";
    writeBytes(card / name, "not of the Project");
    const Json verified = run({"verify", "--json", card.string()}, 1);
    expectPath(verified, "folder", card.string());
    EXPECT_TRUE(namesFile(verified["findings"], (card / name).string())) << verified.dump(2);

    // The folder as the Program Folder.
    fs::copy_file(programFolder() / "vexacontrol.ini", dir / "vexacontrol.ini");
    fs::copy_file(programFolder() / "elmptnvxa.elm", dir / "elmptnvxa.elm");
    const CommandResult settings = runVexa({"settings", "--home", dir.string()});
    EXPECT_EQ(settings.exitCode, 0) << settings.err;
    expectPath(Json::parse(settings.out)["ProgramFolder"], "path", dir.string());

    // A voice that cannot be played ends the test naming its file (exit 1).
    writeBytes(dir / "CHIME.WAV", riff(chunk("fmt ", pcmFormat(1, 8000, 8))));  // no data chunk
    const Json timeline = run({"timeline", "--json", control}, 1);
    ASSERT_TRUE(timeline.contains("error")) << timeline.dump(2);
    EXPECT_THAT(textOf(timeline, "error"), ::testing::HasSubstr((dir / "CHIME.WAV").string()));
}

// Whether the temporary folder's file system takes a name that is no UTF-8
// (some refuse them, EILSEQ): without that there is nothing to run.
bool takesAnyName() {
    TempDir temp;
    std::error_code error;
    return fs::create_directory(temp / "\xff\x01", error);
}

TEST(HostileNames, FixedNamesThroughEveryJsonCommand) {
    if (!takesAnyName())
        GTEST_SKIP() << "the temporary folder's file system refuses names that are no UTF-8";
    for (const std::string& name : fixedNames())
        runEveryCommand(name);
}

TEST(HostileNames, RandomNamesThroughEveryJsonCommand) {
    if (!takesAnyName())
        GTEST_SKIP() << "the temporary folder's file system refuses names that are no UTF-8";
    for (const std::string& name : randomNames(20))
        runEveryCommand(name);
}

// `vexa cards` lists what the machine has mounted, which a test cannot make:
// the listing is made here from a mount table and sysfs tree of the test's
// own, with the names a card can bring, and printed as the command prints it.
// The command itself runs too, on whatever this machine has.
TEST(HostileNames, CardsListsAnyMountPointAndLabel) {
    std::vector<std::string> names = fixedNames();
    for (const std::string& name : randomNames(12))
        names.push_back(name);
    for (const std::string& name : names) {
        SCOPED_TRACE("name: " + hexOf(name));
        TempDir temp;
        const SystemFolders folders{temp / "sys/block", temp / "by-label"};
        fs::create_directories(folders.sysBlock / "sdb" / "sdb1");
        writeBytes(folders.sysBlock / "sdb" / "removable", "1\n");
        fs::create_directories(folders.byLabel);
        // udev escapes a label's bytes outside plain ASCII as \xHH.
        std::string link;
        for (const char c : name) {
            const auto b = static_cast<unsigned char>(c);
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            link += std::isalnum(b) ? std::string(1, c) : std::string(hex);
        }
        fs::create_symlink("../../sdb1", folders.byLabel / link.substr(0, kNameMax));
        // The kernel writes space, tab, line feed and backslash in octal.
        std::string mountPoint = "/media/";
        for (const char c : name) {
            const auto b = static_cast<unsigned char>(c);
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            mountPoint += c == ' ' || c == '\t' || c == '\n' || c == '\\' ? std::string(octal) : std::string(1, c);
        }
        const auto volumes =
            ListRemovableVolumes(ParseMountInfo("46 22 8:17 / " + mountPoint + " rw - vfat /dev/sdb1 rw\n"), folders,
                                 nullptr);
        ASSERT_EQ(volumes.size(), 1u);
        const Json listed = Json::parse(cli::VolumesJson(volumes));
        ASSERT_EQ(listed.size(), 1u);
        expectPath(listed[0], "mountPoint", "/media/" + name);
        if (link.size() <= kNameMax)  // a longer label has no link of its own name
            expectPath(listed[0], "label", name);
    }

    const CommandResult machine = runVexa({"cards", "--json"});
    EXPECT_EQ(machine.exitCode, 0) << machine.err;
    EXPECT_TRUE(Json::parse(machine.out).is_array()) << machine.out;
}

}  // namespace
}  // namespace vexa::test
