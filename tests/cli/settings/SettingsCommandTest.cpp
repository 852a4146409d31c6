/*
 * Checks the settings command, which prints as JSON what start-up reads from a Program Folder. The
 * tests write CP932 files with CRLF line ends into temporary home folders, run the command with
 * --home, parse its standard output with key order kept, and compare the parsed values. They also
 * cover the refusal of a folder with no Configuration File and its filling by --make-home, files
 * that are named pipes, and the contents and encoding of the delivered folder.
 */
#include "TestPaths.h"
#include "core/text/Cp932.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace vexa {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // key order is part of the output's shape
using test::readBytes;
using test::runVexa;
using test::TempDir;

// Converts the text to CP932 first, then puts a CR before each LF byte, so the text given here
// must hold bare LFs only.
void writeCp932(const fs::path& file, std::string_view utf8Lines) {
    std::string bytes;
    for (char c : cp932::fromUtf8(utf8Lines)) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    test::writeBytes(file, bytes);
}

Json settingsOf(const fs::path& home) {
    const test::CommandResult r = runVexa({"settings", "--home", home.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Json json = Json::parse(r.out);
    // --home names the Program Folder: it is used as given.
    EXPECT_EQ(json["ProgramFolder"]["kind"], "home");
    EXPECT_EQ(fs::path(json["ProgramFolder"]["path"].get<std::string>()), fs::absolute(home));
    // ProgramFolder is removed after it is checked, so the JSON of two different folders can be
    // compared as a whole.
    json.erase("ProgramFolder");
    return json;
}

TEST(SettingsCommand, PrintsWhatStartUpReadsFromAHandMadeFolder) {
    TempDir home;
    writeCp932(home / "vexacontrol.ini",
               "[system]\n"
               "WaveRef=/音声/素材\n"
               "CardPath = /home/u/VexaEditor CardData \n"
               "CardName=\" 朝礼 \"\n"
               "MaxLine=2.5\n"
               "AddFunction1=1\n"
               "AddFunction2=yes\n"
               "[LedSeting]\n"
               "Pattern1=0.5,0.5\n"
               "Pattern2=1.0\n"
               "Pattern3=0.2,0.8,0.9\n"
               "[BuzzerSeting]\n"
               "Pattern1=0.3,0.3\n"
               "[UserData]\n"
               "Company=株式会社サンプル\n"
               "Url='http://example.invalid/'\n");
    writeCp932(home / "elmptnvxa.elm",
               "[Element]\n"
               "MaxLine=小型（30点）,30,大型\n"
               "LedType=なし,連続,,パターンA\n"
               "Ex=OFF,ON\n"
               "Select=1,2\n"
               "Card=32MB,,1GB\n");
    // Traced from the file above: MaxLine=2.5 gives 2 and AddFunction2=yes gives 0; CardPath loses
    // its outer spaces while the quoted CardName keeps them; Pattern2 with one value has an empty
    // off, and Pattern3 keeps only two values; missing patterns and UserData keys come out empty;
    // LedType stops at its empty item but Card keeps it; missing lists are [""].
    const Json expected = Json::parse(R"({
      "System": {"WaveRef": "/音声/素材", "CardPath": "/home/u/VexaEditor CardData", "CardName": " 朝礼 ",
                 "MaxLine": 2, "AddFunction1": 1, "AddFunction2": 0},
      "LedSeting": [{"on": "0.5", "off": "0.5"}, {"on": "1.0", "off": ""}, {"on": "0.2", "off": "0.8"}],
      "BuzzerSeting": [{"on": "0.3", "off": "0.3"}, {"on": "", "off": ""}, {"on": "", "off": ""}],
      "UserData": {"Company": "株式会社サンプル", "Attribute": "", "Name": "", "PostNum": "", "Address": "",
                   "Tel": "", "Fax": "", "Business": "", "Mail": "", "Url": "http://example.invalid/",
                   "Install": ""},
      "Element": {
        "MaxLine": [{"label": "小型（30点）", "lines": "30"}, {"label": "大型", "lines": ""}],
        "LedType": ["なし", "連続"], "BuzzerType": [""], "Ex": ["OFF", "ON"], "Select": ["1", "2"],
        "Repeat": [""], "Card": ["32MB", "", "1GB"]}
    })");
    EXPECT_EQ(settingsOf(home.path()), expected);
}

// A --home folder without a Configuration File (mistyped, or new) is refused
// naming it, never run on empty values; --make-home fills it as a first start does.
TEST(SettingsCommand, AHomeWithoutConfigurationIsRefusedUntilMade) {
    TempDir temp;
    // Both a folder that does not exist and an existing folder with no files in it are refused.
    for (const fs::path& home : {temp / "missing", temp.path()}) {
        SCOPED_TRACE(home.string());
        const test::CommandResult r = runVexa({"settings", "--home", home.string()});
        EXPECT_EQ(r.exitCode, 2);
        // The message names the absolute path in 「」 even when the argument was relative.
        EXPECT_THAT(r.err, ::testing::HasSubstr("「" + fs::absolute(home).string() + "」"));
        EXPECT_THAT(r.err, ::testing::HasSubstr("--make-home"));
        EXPECT_TRUE(r.out.empty());
    }
    const fs::path made = temp / "new" / "home";
    const test::CommandResult r = runVexa({"settings", "--home", made.string(), "--make-home"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The made folder holds byte-for-byte copies of the delivered files, so it reads to the same
    // settings.
    for (const char* file : {"vexacontrol.ini", "elmptnvxa.elm", "Release.txt"})
        EXPECT_EQ(test::readBytes(made / file), test::readBytes(test::programFolder() / file)) << file;
    EXPECT_EQ(settingsOf(made), settingsOf(test::programFolder()));
}

TEST(SettingsCommand, FilesThatAreFifosAreSaidAndNeverWaitedOn) {
    TempDir home;
    // Opening a FIFO for reading blocks until a writer opens it, so a command that waited on it
    // would hang this test.
    ASSERT_EQ(::mkfifo((home / "vexacontrol.ini").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((home / "elmptnvxa.elm").c_str(), 0600), 0);
    const test::CommandResult r = runVexa({"settings", "--home", home.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string fifo = "」を読めません：名前付きパイプ（FIFO）で、通常のファイルではありません。";
    // Only the Configuration File's message adds the note that empty values and the 95-line
    // default are used; the element file's message ends after the reason.
    EXPECT_EQ(r.err, "vexa: 「" + (home / "vexacontrol.ini").string() + fifo + "\n設定は空の値、行数は既定の 95 行で始めます。\n" +
                         "vexa: 「" + (home / "elmptnvxa.elm").string() + fifo + "\n");
    const Json json = Json::parse(r.out);
    EXPECT_EQ(json["System"]["MaxLine"], 95);
    EXPECT_EQ(json["Element"]["Card"], Json::array());
}

TEST(SettingsCommand, DeliveredFolderHoldsTheChoiceListsAndPatternDefaults) {
    const test::CommandResult r = runVexa({"settings", "--home", test::programFolder().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first 23 characters fix both the two-space indent and ProgramFolder as the first key.
    EXPECT_EQ(r.out.substr(0, 23), "{\n  \"ProgramFolder\": {\n");  // indent 2
    const Json json = Json::parse(r.out);
    const Json& element = json["Element"];

    // Type numbers keep their meaning: 0 no output, 1 held, 2-4 patterns A-C.
    EXPECT_EQ(element["LedType"].size(), 5u);
    EXPECT_EQ(element["BuzzerType"].size(), 5u);
    EXPECT_EQ(element["LedType"][0], "なし");
    EXPECT_EQ(element["Ex"], Json::array({"OFF", "ON"}));
    EXPECT_EQ(element["Select"][0], "1");
    EXPECT_EQ(element["Repeat"][0], "1");
    EXPECT_EQ(element["Card"], Json::array({"32MB", "64MB", "128MB", "256MB", "512MB", "1GB"}));
    std::vector<std::string> lineCounts;
    for (const Json& model : element["MaxLine"])
        lineCounts.push_back(model["lines"]);
    EXPECT_EQ(lineCounts, (std::vector<std::string>{"30", "60", "95", "255"}));
    // The delivered Line Count is one of the models (the settings window may change which).
    EXPECT_NE(std::find(lineCounts.begin(), lineCounts.end(), std::to_string(json["System"]["MaxLine"].get<int>())),
              lineCounts.end());

    for (const char* pattern : {"LedSeting", "BuzzerSeting"})
        for (const Json& p : json[pattern]) {
            // Every LED and buzzer pattern in the delivered file has both an on and an off time.
            EXPECT_FALSE(p["on"].get<std::string>().empty()) << pattern;
            EXPECT_FALSE(p["off"].get<std::string>().empty()) << pattern;
        }
}

TEST(SettingsCommand, DeliveredFilesAreCp932WithCrLf) {
    for (const char* name : {"vexacontrol.ini", "elmptnvxa.elm", "Release.txt"}) {
        const std::string bytes = readBytes(test::programFolder() / name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        // Each LF found must have a CR just before it, so a bare LF anywhere in the file fails
        // here.
        for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
            EXPECT_EQ(bytes[i - 1], '\r') << name << " at " << i;
        EXPECT_EQ(cp932::toUtf8(bytes).find("\xEF\xBF\xBD"), std::string::npos) << name;  // no U+FFFD
    }
    // rfind with position 0 is a starts-with test: Release.txt must begin with its heading line,
    // encoded in CP932.
    EXPECT_EQ(readBytes(test::programFolder() / "Release.txt").rfind(cp932::fromUtf8("Vexa Editor 2J 更新履歴\r\n"), 0),
              0u);
}

}  // namespace
}  // namespace vexa
