#include "TestPaths.h"
#include "WaveFileBytes.h"
#include "core/config/Messages.h"
#include "core/sound/WaveInspection.h"
#include "core/text/Cp932.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::runVexa;

// CP932 with CR LF, as every file of the system.
void writeCp932(const fs::path& file, const std::vector<std::string>& lines) {
    // Every line, the last one too, ends in CR LF, and the whole text is converted from UTF-8 to
    // CP932 in one go.
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    test::writeBytes(file, cp932::fromUtf8(text));
}

// The User Information lines; resave writes the running settings' values in place of a file's own,
// which the resave tests check.
const std::vector<std::string> kExampleUser = {
    "Company=株式会社ベクサ", "Attribute=営業部", "Name=山田　太郎", "PostNum=100-0001",
    "Address=東京都千代田区１－２－３", "Tel=03-1234-5678", "Fax=03-1234-5679", "Business=販売",
    "Mail=info@example.jp", "Url=https://example.jp/", "Install=本社"};

// A Program Folder whose Configuration File sets the Line Count and the modes.
void writeHome(const fs::path& home, int maxLine, bool multi, bool stereo) {
    // AddFunction1 turns on multi-sheet mode and AddFunction2 stereo, as the show and inspect
    // tests show. Pattern1 under [LedSeting] is read back by show as LED pattern 1, on 0.1 and off
    // 0.9.
    std::vector<std::string> lines = {"[System]", "MaxLine=" + std::to_string(maxLine),
                                      std::string("AddFunction1=") + (multi ? "1" : "0"),
                                      std::string("AddFunction2=") + (stereo ? "1" : "0"),
                                      "[LedSeting]", "Pattern1=0.1,0.9", "[UserData]"};
    lines.insert(lines.end(), kExampleUser.begin(), kExampleUser.end());
    writeCp932(home / "vexacontrol.ini", lines);
}

class ModelCommands : public ::testing::Test {
protected:
    // a.wav holds 44100 data bytes of 16-bit mono at 22050 Hz, so 44100 / (22050 × 2) = 1.000
    // second. With its header the file is 44144 bytes, as inspect reports. b.wav holds 4000 bytes
    // of 8-bit mono at 8000 Hz, which is 0.500 second.
    void SetUp() override {
        writeHome(home.path(), 3, false, false);
        test::writeBytes(work / "a.wav", test::pcmWave(1, 22050, 16, 44100));
        test::writeBytes(work / "b.wav", test::pcmWave(1, 8000, 8, 4000));
    }

    // The subcommand must come first in args, since --home goes in at the second place.
    test::CommandResult vexa(std::vector<std::string> args) {
        args.insert(args.begin() + 1, {"--home", home.path().string()});
        return runVexa(args);
    }

    test::TempDir home;
    test::TempDir work;
};

// Each extra file breaks one registration rule, and none.wav does not exist. The result is still
// one JSON entry per argument, in order, and exit 1 because at least one file is refused.
TEST_F(ModelCommands, InspectRunsTheRegistrationChecksOnEachFile) {
    test::writeBytes(work / "st.wav", test::pcmWave(2, 22050, 16, 400));
    test::writeBytes(work / "r48.wav", test::pcmWave(1, 48000, 16, 400));
    test::writeBytes(work / "b24.wav", test::pcmWave(1, 22050, 24, 600));
    test::writeBytes(work / "LONGNAME9.wav", test::pcmWave(1, 22050, 16, 400));
    test::writeBytes(work / "text.wav", "hello");
    std::vector<std::string> args = {"inspect", "--json"};
    for (const char* name : {"a.wav", "st.wav", "r48.wav", "b24.wav", "LONGNAME9.wav", "text.wav", "none.wav"})
        args.push_back((work / name).string());
    const auto r = vexa(args);
    EXPECT_EQ(r.exitCode, 1);
    const Json out = Json::parse(r.out);
    ASSERT_EQ(out.size(), 7U);
    EXPECT_EQ(out[0], Json::parse(R"({"path": ")" + (work / "a.wav").string() + R"(", "name": "a.wav",
        "rate": "22.05KHz", "bits": "16bit", "channels": "Mono", "length": "1.000", "size": "44144",
        "accepted": true, "message": ""})"));
    // In the JSON a refusal names its file in 「」 and puts a line break before the message. The
    // nine-letter LONGNAME9.wav is refused with FileNameRefusal's text.
    const std::pair<bool, std::string> verdicts[] = {
        {true, ""},
        {false, "「st.wav」\n" + GetMsg(2805)},  // each names its file
        {false, "「r48.wav」\n" + GetMsg(2806)},
        {false, "「b24.wav」\n" + GetMsg(2811)},
        {false, FileNameRefusal("LONGNAME9.wav").text},  // named, not silent
        {false, "「text.wav」\n" + GetMsg(2801)},
        {false, "「none.wav」\n" + GetMsg(2800)},
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i]["accepted"], verdicts[i].first) << i;
        EXPECT_EQ(out[i]["message"], verdicts[i].second) << i;
    }
    EXPECT_EQ(out[1]["channels"], "Stereo");
    EXPECT_EQ(out[2]["rate"], "48.KHz");
    EXPECT_EQ(out[3]["bits"], "24bit");
    // The size is the file's byte count, here the 5 bytes of "hello", and it is empty for a file
    // that does not exist.
    EXPECT_EQ(out[5]["size"], "5");
    EXPECT_EQ(out[6]["size"], "");
    // The messages reach stderr, one a line.
    EXPECT_NE(r.err.find("「st.wav」 " + GetMsg(2805) + "\n"), std::string::npos);
    EXPECT_NE(r.err.find("「b24.wav」 " + GetMsg(2811) + "\n"), std::string::npos);
}

TEST_F(ModelCommands, AWordThatNamesNoCommandIsSaidAsSuch) {
    // An unknown word is named as such with exit 2, whether or not --home comes before it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"frobnicate"},
                                                 std::vector<std::string>{"--home", work.path().string(), "frobnicate"}}) {
        const auto r = test::runVexa(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("「frobnicate」というコマンドはありません"), std::string::npos) << r.err;
    }
    EXPECT_NE(test::runVexa({}).err.find("A subcommand is required"), std::string::npos);  // none given at all
}

// A 44.1 kHz stereo file is refused (exit 1) until stereo is allowed, either by --stereo or by
// AddFunction2=1 in the settings.
TEST_F(ModelCommands, InspectStereoFromTheSettingsOrTheOption) {
    test::writeBytes(work / "st.wav", test::pcmWave(2, 44100, 16, 400));
    const std::string st = (work / "st.wav").string();
    EXPECT_EQ(vexa({"inspect", st}).exitCode, 1);
    auto r = vexa({"inspect", "--stereo", st});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    writeHome(home.path(), 3, false, true);
    r = vexa({"inspect", st, (work / "a.wav").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("st.wav"), std::string::npos);
    EXPECT_NE(r.out.find("44.1KHz"), std::string::npos);
    EXPECT_NE(r.out.find("accepted"), std::string::npos);
}

TEST_F(ModelCommands, ShowPrintsTheLoadedProject) {
    writeHome(home.path(), 2, true, false);
    // "#2" lists the sounds by index, with index 1 left out; "#4B" sets BUZZER pattern B; "#3X04",
    // "#5X04", "#6X04A" and "#6X04C" fill sheet 4; "#S" gives one comment per sound, in index
    // order.
    writeCp932(work / "p.vxa",
               {"Vexa Editor", "#2", "0,a.wav", "2,b.wav", "#3", "0,1,2,0,2", "1*",
                "#4B", "1,01500,00500", "#5", "0,0,1,00002500,0,00000000,1,0,0,1", "1*",
                "#3X04", "1,2,1,2", "#5X04", "1,0,0,00000000,2,00001000,0,0,0,0",
                "#6X04A", "四", "メモ", "#6X04C", "2,08,00,17,30", "1,1,1,1,1,0,0,1", "0,1",
                "#0", "ignored", "#1", "T", "CARD", "FOLDER", "0", "", "TYPE", "3",
                "#S", "朝", "", "終業"});
    const auto r = vexa({"show", (work / "p.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json p = Json::parse(r.out);
    EXPECT_EQ(p["lineCount"], 2);
    EXPECT_EQ(p["multiSheet"], true);
    EXPECT_EQ(p["soundPresent"], true);
    ASSERT_EQ(p["sounds"].size(), 3U);
    // The index missing from "#2" still takes its place, with every text empty.
    EXPECT_EQ(p["sounds"][1], Json::parse(R"({"name": "", "rate": "", "bits": "", "channels": "",
        "length": "", "size": "", "path": "", "comment": ""})"));
    EXPECT_EQ(p["sounds"][2]["rate"], "8.KHz");
    EXPECT_EQ(p["sounds"][2]["length"], "0.500");
    EXPECT_EQ(p["sounds"][2]["path"], (work / "b.wav").string());
    EXPECT_EQ(p["sounds"][2]["comment"], "終業");
    // LED patterns from the settings' defaults, BUZZER pattern B from the file.
    EXPECT_EQ(p["patterns"]["led"][0], Json::parse(R"({"on": "0.1", "off": "0.9"})"));
    // "01500,00500" reads as on 1.5 and off 0.5.
    EXPECT_EQ(p["patterns"]["buzzer"][1], Json::parse(R"({"on": "1.5", "off": "0.5"})"));
    EXPECT_EQ(p["patterns"]["buzzer"][0], Json::parse(R"({"on": "", "off": ""})"));
    EXPECT_EQ(p["card"]["Title"], "T");
    EXPECT_EQ(p["card"]["ReservedNumber"], "0");
    EXPECT_EQ(p["card"]["CardSize"], "3");
    EXPECT_EQ(p["card"]["Memo2"], "");
    // Multi-sheet mode shows eight sheets, each with as many lines as the Line Count, here 2.
    ASSERT_EQ(p["sheets"].size(), 8U);
    const Json& l0 = p["sheets"][0]["lines"][0];
    EXPECT_EQ(l0, Json::parse(R"({"select": "1", "repeat": "2", "ledType": "1", "ledTime": "2.5",
        "buzzerType": "0", "buzzerTime": "0.0", "voices": ["a.wav", "b.wav", "", "", "", "", "", ""],
        "time": "3.0", "ex": ["1", "0", "0", "1"]})"));
    ASSERT_EQ(p["sheets"][0]["lines"].size(), 2U);
    const Json& s4 = p["sheets"][4];
    EXPECT_EQ(s4["name"], "四");
    EXPECT_EQ(s4["volume"], 2);
    EXPECT_EQ(s4["endMinute"], "30");
    EXPECT_EQ(s4["weekdays"], Json::parse("[1,1,1,1,1,0,0,1]"));
    // "0,1" sets only the first two of the fourteen seasons, and the rest stay 0.
    EXPECT_EQ(s4["seasons"], Json::parse("[0,1,0,0,0,0,0,0,0,0,0,0,0,0]"));
    EXPECT_EQ(s4["lines"][1]["voices"][0], "b.wav");
    EXPECT_EQ(s4["lines"][1]["buzzerTime"], "1.0");

    // --lines and --single override the settings.
    const auto r1 = vexa({"show", "--lines", "1", "--single", (work / "p.vxa").string()});
    ASSERT_EQ(r1.exitCode, 0) << r1.err;
    const Json p1 = Json::parse(r1.out);
    EXPECT_EQ(p1["lineCount"], 1);
    EXPECT_EQ(p1["multiSheet"], false);
    EXPECT_EQ(p1["sheets"][4]["lines"].size(), 1U);
}

TEST_F(ModelCommands, ShowFailsWithTheLoadersMessages) {
    writeCp932(work / "bad.vxa", {"#2", "0,a.wav", "1,gone.wav"});
    auto r = vexa({"show", (work / "bad.vxa").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty());
    // The editor's texts, and on the same line the file and the missing sound.
    EXPECT_EQ(r.err, "「gone.wav」 " + GetMsg(2800) + "\n" + GetMsg(2504) + " 「" + (work / "bad.vxa").string() +
                         "」：3行目：音声ファイル「gone.wav」を読めません（ファイルの読込に失敗しました。）\n");

    // A sound name with a folder in it is refused at its line, 2.
    writeCp932(work / "up.vxa", {"#2", "0,../a.wav"});
    r = vexa({"show", (work / "up.vxa").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, GetMsg(2504) + " 「" + (work / "up.vxa").string() +
                         "」：2行目：音声ファイル名「../a.wav」はフォルダを含むパスです。"
                         "カードの音声ファイルはコントロールファイルと同じフォルダに置くため、パスは使えません\n");

    // Not a Control File at all: said, naming the file, and never read whole or waited on.
    test::writeBytes(work / "empty.vxa", "");
    test::writeBytes(work / "text.vxa", "hello\r\n");
    ASSERT_EQ(::mkfifo((work / "pipe.vxa").c_str(), 0600), 0);
    const std::pair<const char*, const char*> refused[] = {
        {"empty.vxa", "ファイルが空です。"},
        {"text.vxa", "コントロールファイルではありません"},
        {"pipe.vxa", "名前付きパイプ（FIFO）で、通常のファイルではありません。"},
    };
    for (const auto& [name, reason] : refused) {
        r = vexa({"show", (work / name).string()});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_TRUE(r.out.empty()) << name;
        EXPECT_NE(r.err.find(GetMsg(2504) + " 「" + (work / name).string() + "」：" + reason), std::string::npos)
            << r.err;
    }

    // A WAVE file given as a Control File is refused too.
    r = vexa({"show", (work / "a.wav").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not a Control File"), std::string::npos);
}

// Output that did not reach its file is a failure, said on stderr: a full
// disk behind `vexa show > FILE` must not pass for a complete listing.
TEST_F(ModelCommands, OutputThatCannotBeWrittenIsAFailure) {
    // Every write to /dev/full fails, so the run must see that its output never arrived.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    writeCp932(work / "p.vxa", {"Vexa Editor", "#2", "0,a.wav", "#S", "", "", ""});
    const std::vector<std::vector<std::string>> calls = {
        {"show", (work / "p.vxa").string()},
        {"inspect", (work / "a.wav").string()},
    };
    for (const auto& call : calls) {
        std::vector<std::string> args = call;
        args.insert(args.begin() + 1, {"--home", home.path().string()});
        // runVexa's second argument names the file that stdout goes to.
        const auto r = runVexa(args, "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << call[0];
        EXPECT_NE(r.err.find("標準出力に書き込めません"), std::string::npos) << call[0] << ": " << r.err;
    }
    // Even --version must fail when its one line cannot be written.
    const auto version = runVexa({"--version"}, "/dev/full");
    EXPECT_EQ(version.exitCode, 1);
    // The same calls into a file that takes them succeed.
    const auto ok = runVexa({"show", "--home", home.path().string(), (work / "p.vxa").string()},
                            work / "listing.json");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_FALSE(test::readBytes(work / "listing.json").empty());
}

// Under SetUp's settings the resaved file is byte for byte the input.
TEST_F(ModelCommands, ResaveWritesTheSameFileWithTheRunningUserInformation) {
    fs::copy_file(test::fixture("model/example.vxa"), work / "in.vxa");
    auto r = vexa({"resave", (work / "in.vxa").string(), (work / "out.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readBytes(work / "out.vxa"), test::readBytes(work / "in.vxa"));

    // Other User Information in the settings: written in place of the file's.
    writeHome(home.path(), 3, false, false);
    // The Configuration File now holds only Company in [UserData], so section #0 is written with
    // 別会社 followed by an empty line, and the old company is gone.
    writeCp932(home / "vexacontrol.ini", {"[System]", "MaxLine=3", "[UserData]", "Company=別会社"});
    r = vexa({"resave", (work / "in.vxa").string(), (work / "out2.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string written = cp932::toUtf8(test::readBytes(work / "out2.vxa"));
    EXPECT_NE(written.find("#0\r\n別会社\r\n\r\n"), std::string::npos);
    EXPECT_EQ(written.find("株式会社ベクサ"), std::string::npos);
}

TEST_F(ModelCommands, ResaveNamesTheLinesWhoseBytesWereNotCp932BeforeWritingThem) {
    // The 0xFF byte sits on the file's third line, after "#1" and "TITLE". The resave still
    // succeeds, names that line on stderr and writes "?" in place of the byte.
    test::writeBytes(work / "in.vxa", "#1\r\nTITLE\r\nNAME\xff\r\n#2\r\n0,a.wav\r\n#S\r\nok\r\n");
    const auto r = vexa({"resave", (work / "in.vxa").string(), (work / "out.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("「" + (work / "in.vxa").string() + "」の3行目に、CP932 の文字として読めないバイトがありました。"),
              std::string::npos)
        << r.err;
    EXPECT_NE(test::readBytes(work / "out.vxa").find("#1\r\nTITLE\r\nNAME?\r\n"), std::string::npos);
}

TEST_F(ModelCommands, AMaxLineThatIsNoLineCountIsSaidUnlessLinesAreGiven) {
    // "abc" is no Line Count, so show falls back to 95 lines and says so. The "#3" line starting
    // with 4 therefore still lands in line index 4.
    writeCp932(home / "vexacontrol.ini", {"[System]", "MaxLine=abc"});
    writeCp932(work / "p.vxa", {"#2", "0,a.wav", "#3", "4,1,1,0"});
    auto r = vexa({"show", (work / "p.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["lineCount"], 95);
    EXPECT_EQ(Json::parse(r.out)["sheets"][0]["lines"][4]["voices"][0], "a.wav");
    EXPECT_EQ(r.err, "vexa: 「" + (home / "vexacontrol.ini").string() +
                         "」の [System] MaxLine「abc」は行数として使えません（1～256 の整数）。\n既定の 95 行で始めます。\n");

    r = vexa({"show", "--lines", "5", (work / "p.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(ModelCommands, ResaveInMultiSheetModeAddsTheSheetSections) {
    fs::copy_file(test::fixture("model/example.vxa"), work / "in.vxa");
    // --multi adds, for each sheet from X00 to X07, the #3, #5 and #6 sections, empty ones marked
    // with "*", and the last of them comes just before #0.
    auto r = vexa({"resave", "--multi", (work / "in.vxa").string(), (work / "m.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string written = test::readBytes(work / "m.vxa");
    EXPECT_NE(written.find("2*\r\n#3X01*\r\n"), std::string::npos);
    EXPECT_NE(written.find("#6X00A\r\n\r\n\r\n#6X00C\r\n0,,,,\r\n"), std::string::npos);
    EXPECT_NE(written.find("#6X07C*\r\n#0\r\n"), std::string::npos);
}

TEST_F(ModelCommands, ResaveFailureLeavesNoFile) {
    fs::copy_file(test::fixture("model/example.vxa"), work / "in.vxa");
    // A missing output folder is a failure and is not made.
    auto r = vexa({"resave", (work / "in.vxa").string(), (work / "nofolder" / "out.vxa").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "nofolder"));

    // A file that fails to load leaves no output file.
    writeCp932(work / "bad.vxa", {"#3", "0,1,1,0"});
    r = vexa({"resave", (work / "bad.vxa").string(), (work / "out.vxa").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(fs::exists(work / "out.vxa"));
}

// Writing through the symbolic link updates its target and keeps the link with the same relative
// target.
TEST_F(ModelCommands, ResaveThroughASymbolicLinkKeepsTheLinkAndReadOnlyFilesAreRefused) {
    fs::copy_file(test::fixture("model/example.vxa"), work / "in.vxa");
    fs::create_directory(work / "cards");
    test::writeBytes(work / "cards" / "card.vxa", "old");
    fs::create_symlink("cards/card.vxa", work / "link.vxa");
    auto r = vexa({"resave", (work / "in.vxa").string(), (work / "link.vxa").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(work / "link.vxa"));
    EXPECT_EQ(fs::read_symlink(work / "link.vxa"), "cards/card.vxa");
    EXPECT_EQ(test::readBytes(work / "cards" / "card.vxa"), test::readBytes(work / "in.vxa"));

    // The reason is told, naming the file; the file stays as it was.
    test::writeBytes(work / "cards" / "card.vxa", "old");
    // Made read-only, the target is refused with a message that names the link's path. It keeps
    // "old", and the folder still holds only that one file.
    fs::permissions(work / "cards" / "card.vxa", fs::perms::owner_read | fs::perms::group_read);
    r = vexa({"resave", (work / "in.vxa").string(), (work / "link.vxa").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("「" + (work / "link.vxa").string() + "」に書き込めません：読み取り専用のファイルです。\n"),
              std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(work / "cards" / "card.vxa"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(work / "cards"), {}), 1);
}

}  // namespace
}  // namespace vexa
