// vexa timeline: a sheet of a small Control File played without sound, its
// JSON tick by tick, the warning when it outlasts its time window, and the
// refusals.
#include "TestPaths.h"
#include "WaveFileBytes.h"
#include "core/config/Messages.h"
#include "core/controlfile/ControlFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// The same Line Count goes into the written settings and into the --lines option, so the file is
// read back with as many lines as it was written with.
constexpr int kLines = 5;

// Every sheet of a five-line project holds the same two lines, and the two sounds are written into
// a fresh folder beside the Control File. Tests change the project before calling timeline(),
// which writes it out anew.
class TimelineCommand : public ::testing::Test {
protected:
    TimelineCommand() {
        // 8 kHz mono 8-bit: 8 bytes a millisecond.
        writeBytes(dir / "A.WAV", pcmWave(1, 8000, 8, 8000));  // 1.0 s
        writeBytes(dir / "B.WAV", pcmWave(1, 8000, 8, 4000));  // 0.5 s
        settings.maxLine = kLines;
        settings.addFunction1 = 1;
        project.clearSheets(kLines);
        // A blank entry comes first in the Sound Table, ahead of the two sounds.
        project.sounds = {SoundEntry{}, sound("A.WAV"), sound("B.WAV")};
        project.soundPresent = true;
        project.patterns.led[0] = {"0.5", "0.5"};
        // Only the first LED pattern is 0.5 s on and 0.5 s off. The others, and the BUZZER
        // patterns copied from them, are 9.0 s, so the 10-tick on spans expected below show the
        // 0.5 s pattern in use.
        project.patterns.led[1] = project.patterns.led[2] = {"9.0", "9.0"};
        project.patterns.buzzer = project.patterns.led;
        for (ProgramSheet& sheet : project.sheets) {
            // Line 2: A then B, the LED blinking with pattern A for 1.0 s.
            sheet.lines[1].voices[0] = "A.WAV";
            sheet.lines[1].voices[1] = "B.WAV";
            sheet.lines[1].ledType = "2";
            sheet.lines[1].ledTime = "1.0";
            // Line 4: B with 0.5 s of BUZZER.
            sheet.lines[3].voices[0] = "B.WAV";
            sheet.lines[3].buzzerType = "1";
            sheet.lines[3].buzzerTime = "0.5";
            // Every sheet gets the window 08:00 to 08:01; the tests that change a window change
            // one sheet only.
            sheet.header.startHour = "08";
            sheet.header.startMinute = "00";
            sheet.header.endHour = "08";
            sheet.header.endMinute = "01";
        }
    }

    // Gives a Sound Table entry for a file in the temp folder, 8 kHz 8-bit mono like the bytes
    // written above, with its full path among the fields.
    SoundEntry sound(const std::string& name) {
        return {name, "8.KHz", "8bit", "Mono", "", "", (dir / name).string(), ""};
    }

    // The current project is written on each call, so the edits a test makes first take effect. A
    // failed write is reported, but the run still goes ahead.
    CommandResult timeline(std::vector<std::string> extra) {
        EXPECT_TRUE(WriteControlFile(project, settings, file));
        std::vector<std::string> args{"timeline", file.string(), "--home", programFolder().string(),
                                      "--lines", std::to_string(kLines), "--multi"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runVexa(args);
    }

    TempDir dir;
    fs::path file = dir / "TEST.vxa";
    Settings settings;
    Project project;
};

TEST_F(TimelineCommand, JsonGivesEachLineVoiceAndOutputInTicks) {
    const CommandResult result = timeline({"--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Ticks come 20 to a second here: 46 ticks is 2.3 s and tick 3 is 0.15 s. A.WAV's 1.0 s is 20
    // ticks, so B.WAV starts at tick 23. The LED is on from tick 3 to 13 and the BUZZER from 35 to
    // 45, 10 ticks or 0.5 s each. The 08:00 to 08:01 window is 60 s, which 2.3 s fits.
    const Json expected = Json::parse(R"({
        "sheet": 1, "ticks": 46, "seconds": 2.3, "window_seconds": 60, "fits": true,
        "lines": [
          {"line": 2, "start_tick": 3, "end_tick": 34, "start_seconds": 0.15, "end_seconds": 1.7,
           "voices": [{"file": "A.WAV", "start_tick": 3}, {"file": "B.WAV", "start_tick": 23}],
           "led": [{"tick": 3, "on": true}, {"tick": 13, "on": false}],
           "buzzer": []},
          {"line": 4, "start_tick": 35, "end_tick": 46, "start_seconds": 1.75, "end_seconds": 2.3,
           "voices": [{"file": "B.WAV", "start_tick": 35}],
           "led": [],
           "buzzer": [{"tick": 35, "on": true}, {"tick": 45, "on": false}]}
        ],
        "notes": []})");
    EXPECT_EQ(Json::parse(result.out), expected) << result.out;
}

TEST_F(TimelineCommand, OneLineAndTheTextForm) {
    const CommandResult line = timeline({"--line", "4", "--json"});
    ASSERT_EQ(line.exitCode, 0) << line.err;
    const Json out = Json::parse(line.out);
    ASSERT_EQ(out["lines"].size(), 1u);
    EXPECT_EQ(out["lines"][0]["line"], 4);
    EXPECT_EQ(out["lines"][0]["start_tick"], 1);
    EXPECT_EQ(out["ticks"], 12);

    // Without --json the same timeline comes as text, with seconds to two places: tick 23 is 1.15
    // s.
    const CommandResult text = timeline({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("line 2: tick 3 (0.15 s) to tick 34 (1.70 s)\n"));
    EXPECT_THAT(text.out, HasSubstr("  tick 23 (1.15 s)  voice B.WAV\n"));
    EXPECT_THAT(text.out, HasSubstr("  tick 35 (1.75 s)  BUZZER sounding\n"));
    EXPECT_THAT(text.out, HasSubstr("total: 46 ticks, 2.30 s\n"));
}

TEST_F(TimelineCommand, ASheetLongerThanItsWindowIsWarnedAbout) {
    // sheets[1] is the sheet chosen below with --sheet 2. Its start and end now agree, so the
    // window is 0 s and 2.30 s overruns it. This is only a warning on stderr, and the exit is
    // still 0.
    project.sheets[1].header.endMinute = "00";  // 08:00 to 08:00
    const CommandResult result = timeline({"--sheet", "2", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Json::parse(result.out)["window_seconds"], 0);
    EXPECT_EQ(Json::parse(result.out)["fits"], false);
    EXPECT_THAT(result.err, HasSubstr("warning: the sheet lasts 2.30 s, longer than its time window of 0 s"));
}

TEST_F(TimelineCommand, AStartThatIsNoTimeOfDayGivesNoWindowAndSaysSo) {
    // An hour of "8.0" cannot be read as a time of day, so window_seconds is null rather than a
    // number, and the message repeats the times as written.
    project.sheets[1].header.startHour = "8.0";  // what the card's sheet check refuses
    const CommandResult result = timeline({"--sheet", "2", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Json::parse(result.out)["window_seconds"], nullptr);
    EXPECT_THAT(result.err, HasSubstr("the start or end time (8.0:00, 08:01) is no time of day: no time window"));
}

TEST_F(TimelineCommand, RefusesAnUnloadableFileOrASheetThatFailsItsCheck) {
    project.sheets[2].lines[1].ledTime = "400.0";  // past 300 s
    const CommandResult failing = timeline({"--sheet", "3"});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_THAT(failing.err, HasSubstr(GetMsg(msg::kOutputTimeRange)));
    EXPECT_THAT(failing.err, HasSubstr("line 2"));
    EXPECT_EQ(failing.out, "");

    // A Control File that is not there also gives exit 1 with a message on stderr.
    fs::remove(file);
    const CommandResult missing = runVexa({"timeline", file.string(), "--home", programFolder().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err, "");
}

TEST_F(TimelineCommand, AVoiceThatCannotBePlayedEndsTheRunWithItsName) {
    const CommandResult written = timeline({"--json"});  // writes the file
    ASSERT_EQ(written.exitCode, 0) << written.err;
    // The Sound Table is read from the files beside the Control File: the
    // file goes after loading would be too late, so make it unplayable.
    writeBytes(dir / "B.WAV", riff(chunk("fmt ", pcmFormat(1, 8000, 8))));  // no data chunk
    // runVexa is called directly with the arguments timeline() would use, so the Control File
    // written above is used as it is and not written again.
    const CommandResult result = runVexa({"timeline", file.string(), "--home", programFolder().string(), "--lines",
                                          std::to_string(kLines), "--multi", "--json"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("B.WAV"));
    // Even on failure, --json puts a JSON object on stdout whose error field names the file.
    EXPECT_THAT(Json::parse(result.out)["error"].get<std::string>(), HasSubstr("B.WAV"));
}

}  // namespace
}  // namespace vexa::test
