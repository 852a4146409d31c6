// A test run played through at once without sound: lines, voices and the
// LED and BUZZER changes in ticks, a voice that cannot be played, and the
// sheet's time window.
#include "core/editor/TestTimeline.h"

#include "core/editor/GridColumns.h"
#include "core/editor/SheetPlayTime.h"
#include "core/text/NumberFormat.h"

#include "TestPaths.h"
#include "WaveFileBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace vexa {
namespace {

constexpr int rowOf(int line) { return line + kGridHeaderRows - 1; }  // line from 1

class TestTimelineTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::vector<ProgramLine> lines = std::vector<ProgramLine>(5);
    std::vector<SoundEntry> sounds = {SoundEntry{}};
    PatternTimes patterns;

    // A mono 8-bit WAVE file of 8 kHz lasting `ms`.
    void addSound(const std::string& name, int ms) {
        test::writeBytes(dir / name, test::pcmWave(1, 8000, 8, static_cast<std::uint32_t>(8 * ms)));
        sounds.push_back({name, "8.KHz", "8bit", "Mono", "", "", (dir / name).string(), ""});
    }
    Timeline sheet() {
        return RunTimeline(BuildTestTable(lines, sounds, rowOf(1), TestEntry::Sim), rowOf(1), TestEntry::Sim,
                           patterns);
    }
};

TEST_F(TestTimelineTest, LinesVoicesAndOutputsInTicks) {
    addSound("A.WAV", 1000);  // 20 ticks
    addSound("B.WAV", 500);   // 10 ticks
    lines[1].voices = {"A.WAV", "B.WAV"};
    lines[1].ledType = "2";  // pattern A: 0.5 s lit, 0.5 s dark
    lines[1].ledTime = "1.0";
    lines[3].buzzerType = "1";
    lines[3].buzzerTime = "0.5";
    patterns.led[0] = {"0.5", "0.5"};

    const Timeline t = sheet();
    EXPECT_TRUE(t.started);
    EXPECT_FALSE(t.fault);
    EXPECT_TRUE(t.notes.empty());
    ASSERT_EQ(t.lines.size(), 2u);  // line 1, empty, passes in two ticks without being listed
    // Line 2 from tick 3: A for 20 ticks, B for 10; the LED lit for 10
    // ticks, dark for 10, then its 1.0 s is over (the turn back to lit at
    // that tick is never seen). The line is over at the tick after B.
    EXPECT_EQ(t.lines[0], (TimelineLine{rowOf(2), 3, 34, {{"A.WAV", 3}, {"B.WAV", 23}}, {{3, true}, {13, false}}, {}}));
    // Line 4 at the tick after; its 0.5 s of BUZZER are over after ten
    // single-precision steps (0.50000006 s), and so is the test.
    EXPECT_EQ(t.lines[1], (TimelineLine{rowOf(4), 35, 45, {}, {}, {{35, true}, {45, false}}}));
    EXPECT_EQ(t.ticks, 45);
    EXPECT_DOUBLE_EQ(t.seconds(), 2.25);
}

TEST_F(TestTimelineTest, AVoiceThatCannotBePlayedEndsTheRun) {
    addSound("A.WAV", 100);
    lines[0].voices[0] = "A.WAV";
    lines[2].voices[0] = "MISSING.WAV";
    sounds.push_back({"MISSING.WAV", "", "", "", "", "", (dir / "MISSING.WAV").string(), ""});

    const Timeline t = sheet();
    ASSERT_TRUE(t.fault);
    EXPECT_NE(t.fault->text.find("MISSING.WAV"), std::string::npos);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[1].startTick, t.ticks);  // ended where it started
    EXPECT_EQ(t.lines[1].endTick, t.ticks);
}

TEST_F(TestTimelineTest, NothingToPlay) {
    const Timeline t = sheet();
    EXPECT_FALSE(t.started);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_TRUE(t.lines.empty());
}

// Random sheets played from one change to the next and tick by tick give
// the same timeline, to the tick: lines, voices, LED and BUZZER changes,
// notes, the fault and the total; the sheet's total worked out line by line
// is the same again.
TEST(TimelineSteps, ChangesGiveWhatEveryTickGives) {
    test::TempDir dir;
    std::mt19937 random(20261212);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto seconds = [&pick](int tenths) { return numfmt::format(pick(0, tenths) / 10.0, "0.0"); };

    // Eight sounds of known lengths (one 0 ms, one unmeasurable) and a name
    // with no file behind it. The files are empty: their labels are notes.
    std::vector<SoundEntry> sounds;
    std::unordered_map<std::string, long long> lengths;
    const long long lengthOf[] = {0, 49, 50, 51, 1000, 2345, 60'000, -1};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "S" + std::to_string(i) + ".WAV";
        test::writeBytes(dir / name, "");
        lengths[(dir / name).string()] = lengthOf[i];
        sounds.push_back({name, "", "", "", "", "", (dir / name).string(), ""});
    }
    sounds.push_back({"GONE.WAV", "", "", "", "", "", (dir / "GONE.WAV").string(), ""});
    const auto measure = [&lengths](const std::filesystem::path& file) { return lengths.at(file.string()); };

    for (int round = 0; round < 300; ++round) {
        std::vector<ProgramLine> lines(static_cast<std::size_t>(pick(1, 12)));
        for (ProgramLine& line : lines) {
            // Voices packed from the first slot, now and then with a gap
            // (what follows a gap is not played) or a sound that cannot be.
            const int count = pick(0, 4);
            for (int v = 0; v < count; ++v) {
                const int which = pick(0, 200);
                const std::size_t slot = pick(0, 15) == 0 ? static_cast<std::size_t>(v + 1) : static_cast<std::size_t>(v);
                line.voices[slot] = which < 196 ? sounds[static_cast<std::size_t>(which % 7)].fileName
                                                : (which < 199 ? "S7.WAV" : "GONE.WAV");
            }
            line.repeat = std::to_string(pick(0, 4));
            line.ledType = std::to_string(pick(0, 5));
            line.ledTime = seconds(300);
            line.buzzerType = std::to_string(pick(0, 5));
            line.buzzerTime = pick(0, 3) == 0 ? "0" : seconds(200);
        }
        PatternTimes patterns;
        for (auto* set : {&patterns.led, &patterns.buzzer})
            for (PatternTime& time : *set)
                time = {seconds(30), seconds(30)};
        const int row = kGridHeaderRows + pick(0, static_cast<int>(lines.size()) - 1);
        const TestEntry entry = pick(0, 1) ? TestEntry::Sim : TestEntry::LineButton;

        TimelineSounds byChanges(measure);
        TimelineSounds byTicks(measure);
        const Timeline expected = RunTimeline(BuildTestTable(lines, sounds, row, entry), row, entry, patterns,
                                              byTicks, TimelineSteps::EveryTick);
        const Timeline got = RunTimeline(BuildTestTable(lines, sounds, row, entry), row, entry, patterns, byChanges);
        ASSERT_EQ(got.started, expected.started) << "round " << round;
        ASSERT_EQ(got.ticks, expected.ticks) << "round " << round;
        ASSERT_EQ(got.lines, expected.lines) << "round " << round;
        ASSERT_EQ(got.notes, expected.notes) << "round " << round;
        ASSERT_EQ(got.fault.has_value(), expected.fault.has_value()) << "round " << round;
        if (got.fault) {
            ASSERT_EQ(got.fault->text, expected.fault->text) << "round " << round;
        }

        // The whole sheet from its first line, worked out without playing it.
        const Timeline sheet = RunTimeline(BuildTestTable(lines, sounds, kGridHeaderRows, TestEntry::Sim),
                                           kGridHeaderRows, TestEntry::Sim, patterns, byChanges);
        const auto worked = SheetPlayTicks(lines, VoiceTicks(sounds, byChanges));
        ASSERT_EQ(worked, sheet.fault ? std::nullopt : std::optional<long>(sheet.ticks)) << "round " << round;
    }
}

TEST(SheetWindow, StartToEndInSeconds) {
    struct Case {
        const char* start[2];
        const char* end[2];
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {{"08", "00"}, {"08", "30"}, 1800},
        {{"23", "30"}, {"00", "15"}, 2700},  // across midnight
        {{"08", "00"}, {"08", "00"}, 0},
        {{"", "00"}, {"08", "30"}, std::nullopt},  // not set
        {{"08", "00"}, {"08", ""}, std::nullopt},
        {{"24", "00"}, {"08", "30"}, std::nullopt},  // not a time of day
    };
    for (const Case& c : cases) {
        SheetHeader header;
        header.startHour = c.start[0];
        header.startMinute = c.start[1];
        header.endHour = c.end[0];
        header.endMinute = c.end[1];
        EXPECT_EQ(SheetWindowSeconds(header), c.seconds) << c.start[0] << ":" << c.start[1] << "-" << c.end[0];
    }
}

}  // namespace
}  // namespace vexa
