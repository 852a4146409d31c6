// The week plan: which sheet plays when on each day of a month, where sheets
// overlap, and what the findings list says about sheets that never play,
// play too long or whose window the device's behaviour leaves open (要確認).
#include "TestPaths.h"
#include "core/editor/TestTimeline.h"
#include "core/print/WeekReport.h"
#include "core/week/WeekPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vexa {
namespace {

using ::testing::ElementsAre;

// An empty string leaves that hour and minute blank, which the EmptyTime cases use.
struct Window {
    const char* start;  // "HH:MM" or ""
    const char* end;
};

// Holds one project with a single sound, A.WAV; plan() reports its length as soundMs, so each case
// sets the sound's length directly instead of writing a real wave.
class WeekPlanTest : public ::testing::Test {
public:
    WeekPlanTest() {
        // The bytes are not a wave; the plan gets the sound's length from soundMs, not from this
        // file.
        test::writeBytes(sound, "measured by the test's own function");
        settings.maxLine = 3;
        // addFunction1 = 1 turns on the multi-sheet week; the last case of
        // EachCaseOfTheWindowAndTheSeasons sets it to 0 and gets no week.
        settings.addFunction1 = 1;
        project.soundPresent = true;
        project.sounds[0] = SoundEntry{};
        project.sounds[0].fileName = "A.WAV";
        project.sounds[0].sourcePath = sound.string();
    }

    // Sheet `s` plays A.WAV once, in `window`, on `days` ("月火…"), in `months` (0 for 通年).
    void sheet(int s, Window window, const std::string& days, std::vector<int> months, int volume = 1) {
        // Sheets are named S1, S2 … from the zero-based index; the finding texts and report rows
        // quote these names.
        ProgramSheet& sheet = project.sheets[static_cast<std::size_t>(s)];
        sheet.header.name = "S" + std::to_string(s + 1);
        sheet.header.volume = static_cast<std::int16_t>(volume);
        const std::string start = window.start, end = window.end;
        // The split is by position, so "09:30" gives hour "09" and minute "30"; the helper
        // therefore expects two-digit HH:MM.
        sheet.header.startHour = start.substr(0, start.empty() ? 0 : 2);
        sheet.header.startMinute = start.empty() ? "" : start.substr(3);
        sheet.header.endHour = end.substr(0, end.empty() ? 0 : 2);
        sheet.header.endMinute = end.empty() ? "" : end.substr(3);
        const std::string names[] = {"月", "火", "水", "木", "金", "土", "日"};
        // A day is set when its kanji appears anywhere in days, so "火水" sets indices 1 and 2,
        // counted from Monday at 0.
        for (int d = 0; d < kDaysPerWeek; ++d)
            sheet.header.weekdays[static_cast<std::size_t>(d)] = days.find(names[d]) != std::string::npos ? 1 : 0;
        // An empty months list sets no flag, which the NoMonth case relies on.
        for (const int m : months)
            sheet.header.seasons[static_cast<std::size_t>(m)] = 1;
        // A first voice is what puts the sheet in the plan; the cases with an empty or
        // single-space voice drop it entirely.
        sheet.lines[0].voices[0] = "A.WAV";
    }

    WeekPlan plan(int month = 4) {
        return BuildWeekPlan(project, settings, month, [this](const std::filesystem::path&) { return soundMs; });
    }

    // With needsCheckOnly, only findings flagged needsCheck are kept, so a case can assert that
    // exactly one such finding is raised.
    static std::vector<WeekFindingKind> kinds(const WeekPlan& p, bool needsCheckOnly = false) {
        std::vector<WeekFindingKind> out;
        for (const WeekFinding& f : p.findings)
            if (!needsCheckOnly || f.needsCheck)
                out.push_back(f.kind);
        return out;
    }

    static bool has(const WeekPlan& p, WeekFindingKind kind) {
        const auto k = kinds(p);
        return std::find(k.begin(), k.end(), kind) != k.end();
    }

    test::TempDir temp;
    std::filesystem::path sound = temp / "A.WAV";
    Settings settings;
    Project project;
    long long soundMs = 2000;
};

// Spans are minutes from midnight: 09:00 is 540, 09:30 is 570 and 11:00 is 660. Only Tuesday has
// both sheets, so the one overlap is day 1, 570–600, between sheets 0 and 1.
TEST_F(WeekPlanTest, TwoSheetsOverlapOnTheSharedDayOnly) {
    sheet(0, {"09:00", "10:00"}, "火", {0});
    sheet(1, {"09:30", "11:00"}, "火水", {0});

    const WeekPlan p = plan();

    EXPECT_THAT(p.days[1], ElementsAre(WeekSpan{0, 540, 600}, WeekSpan{1, 570, 660}));
    EXPECT_THAT(p.days[2], ElementsAre(WeekSpan{1, 570, 660}));
    EXPECT_THAT(p.overlaps, ElementsAre(WeekOverlap{1, 570, 600, 0, 1}));
    ASSERT_TRUE(has(p, WeekFindingKind::Overlap));
    // The text numbers sheets from 1 and names the day, and the overlap is expected to be the
    // first finding.
    EXPECT_EQ(p.findings.front().text, "火曜日 09:30～10:00：シート1「S1」とシート2「S2」の時間帯が重なっています。");
}

// The printed week table notes an overlap on exactly the rows of the day and
// the sheets where the chart hatches one — never on the other days of a sheet.
TEST_F(WeekPlanTest, TheReportNotesAnOverlapOnlyOnTheDayItHappens) {
    // Both the chart's hatching and the report's 重なり column are keyed as "weekday label", so the
    // two can be compared as sets.
    struct Case {
        const char* what;
        Window first, second;
        const char* firstDays;
        const char* secondDays;
        std::set<std::string> noted;  // "day sheet" of the rows with 重なり
    };
    const Case cases[] = {
        {"one day", {"08:00", "12:00"}, {"11:30", "13:00"}, "月火水木金", "水土", {"水 シート1「S1」", "水 シート2「S2」"}},
        {"several days", {"09:00", "10:00"}, {"09:30", "11:00"}, "月火水", "火水木",
         {"火 シート1「S1」", "火 シート2「S2」", "水 シート1「S1」", "水 シート2「S2」"}},
        {"over midnight", {"22:00", "02:00"}, {"01:00", "03:00"}, "月", "火", {"火 シート1「S1」", "火 シート2「S2」"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's sheets persist across the loop, so each case starts from cleared sheets.
        project.clearSheets(settings.lineCount());
        sheet(0, c.first, c.firstDays, {0});
        sheet(1, c.second, c.secondDays, {0});
        const WeekPlan week = plan();
        std::set<std::string> hatched;  // what the chart draws
        for (const WeekOverlap& overlap : week.overlaps)
            for (const int s : {overlap.first, overlap.second})
                hatched.insert(WeekdayName(overlap.day) + " " + SheetLabel(week, s));
        EXPECT_EQ(hatched, c.noted);

        std::set<std::string> noted;
        const print::Report report = print::WeekReport(week, print::PrintTime{});
        // Column 0 holds the weekday and column 1 the sheet label, matching how hatched is keyed;
        // column 4 carries the note.
        for (const print::Row& row : report.sections[0].table->rows)
            if (row[4].find("重なり") != std::string::npos)
                noted.insert(row[0] + " " + row[1]);
        EXPECT_EQ(noted, c.noted);
    }
}

TEST_F(WeekPlanTest, EachCaseOfTheWindowAndTheSeasons) {
    struct Case {
        const char* what;
        std::function<void(WeekPlanTest&)> arrange;
        int month;
        std::function<void(const WeekPlan&)> expect;
    };
    const Case cases[] = {
        {"over midnight, Sunday into Monday",
         [](WeekPlanTest& t) { t.sheet(0, {"22:00", "02:00"}, "日", {0}); }, 4,
         [](const WeekPlan& p) {
             // The part before midnight stays on Sunday (1320–1440) and the rest moves to Monday
             // (0–120); the fourth field is set only on the Monday part, the fifth on both.
             EXPECT_THAT(p.days[6], ElementsAre(WeekSpan{0, 1320, 1440, false, true}));
             EXPECT_THAT(p.days[0], ElementsAre(WeekSpan{0, 0, 120, true, true}));
             EXPECT_THAT(kinds(p, true), ElementsAre(WeekFindingKind::OverMidnight));
         }},
        {"weekdays but no month", [](WeekPlanTest& t) { t.sheet(0, {"09:00", "10:00"}, "月火水木金", {}); }, 4,
         [](const WeekPlan& p) {
             for (const auto& day : p.days)
                 EXPECT_TRUE(day.empty());
             EXPECT_TRUE(has(p, WeekFindingKind::NoMonth));
         }},
        {"April only, seen in April", [](WeekPlanTest& t) { t.sheet(0, {"09:00", "10:00"}, "月", {4}); }, 4,
         [](const WeekPlan& p) {
             EXPECT_EQ(p.days[0].size(), 1u);
             // One Monday in April leaves the other 11 months and 6 weekdays uncovered, one
             // finding each.
             EXPECT_EQ(std::count_if(p.findings.begin(), p.findings.end(),
                                     [](const WeekFinding& f) { return f.kind == WeekFindingKind::UncoveredMonth; }),
                       11);
             EXPECT_EQ(std::count_if(p.findings.begin(), p.findings.end(),
                                     [](const WeekFinding& f) { return f.kind == WeekFindingKind::UncoveredDay; }),
                       6);
         }},
        {"April only, seen in May", [](WeekPlanTest& t) { t.sheet(0, {"09:00", "10:00"}, "月", {4}); }, 5,
         [](const WeekPlan& p) { EXPECT_TRUE(p.days[0].empty()); }},
        {"April only, seen all year", [](WeekPlanTest& t) { t.sheet(0, {"09:00", "10:00"}, "月", {4}); }, kAllYear,
         [](const WeekPlan& p) {
             EXPECT_EQ(p.days[0].size(), 1u);
             // Viewed all year, the April sheet still shows on Monday, and months lists only
             // April.
             EXPECT_THAT(p.sheets.at(0).months, ElementsAre(4));
         }},
        {"all year and one month do not overlap across months",
         [](WeekPlanTest& t) {
             t.sheet(0, {"09:00", "10:00"}, "月", {4});
             t.sheet(1, {"09:00", "10:00"}, "月", {5});
         },
         kAllYear, [](const WeekPlan& p) { EXPECT_TRUE(p.overlaps.empty()); }},
        {"longer than its window",
         [](WeekPlanTest& t) {
             t.soundMs = 90'000;
             // A 90-second sound cannot fit the 60 seconds from 09:00 to 09:01, so the sheet does
             // not fit and TooLong is raised.
             t.sheet(0, {"09:00", "09:01"}, "月", {0});
         },
         4,
         [](const WeekPlan& p) {
             EXPECT_EQ(p.sheets.at(0).windowSeconds, 60);
             EXPECT_GT(*p.sheets.at(0).playSeconds, 90.0);
             EXPECT_FALSE(p.sheets.at(0).fits);
             EXPECT_TRUE(has(p, WeekFindingKind::TooLong));
         }},
        {"volume 0 is greyed and overlaps nothing",
         [](WeekPlanTest& t) {
             t.sheet(0, {"09:00", "10:00"}, "月", {0}, 0);
             t.sheet(1, {"09:00", "10:00"}, "月", {0});
         },
         4,
         [](const WeekPlan& p) {
             // A volume-0 sheet still gets a span, marked stopped, but takes part in no overlap
             // even against an identical window.
             EXPECT_TRUE(p.days[0].at(0).stopped);
             EXPECT_TRUE(p.overlaps.empty());
             EXPECT_TRUE(has(p, WeekFindingKind::Stopped));
         }},
        {"empty start time", [](WeekPlanTest& t) { t.sheet(0, {"", "10:00"}, "月", {0}); }, 4,
         [](const WeekPlan& p) {
             // With no start time there is no span, and EmptyTime is the only needsCheck finding.
             EXPECT_TRUE(p.days[0].empty());
             EXPECT_THAT(kinds(p, true), ElementsAre(WeekFindingKind::EmptyTime));
         }},
        {"start equal to end", [](WeekPlanTest& t) { t.sheet(0, {"09:00", "09:00"}, "月", {0}); }, 4,
         [](const WeekPlan& p) { EXPECT_THAT(kinds(p, true), ElementsAre(WeekFindingKind::SameStartEnd)); }},
        {"a sheet without voices is not in the plan",
         [](WeekPlanTest& t) {
             t.sheet(0, {"09:00", "10:00"}, "月", {0});
             // Clearing the first voice removes the sheet entirely: no sheet entry, no finding and
             // no span.
             t.project.sheets[0].lines[0].voices[0] = "";
         },
         4, [](const WeekPlan& p) { EXPECT_TRUE(p.sheets.empty() && p.findings.empty() && p.days[0].empty()); }},
        {"a Voice 1 of a single space is no voice either",
         [](WeekPlanTest& t) {
             t.sheet(0, {"09:00", "10:00"}, "月", {0});
             // Voice 1 decides: a single space hides the sheet even though voice 2 names a sound.
             t.project.sheets[0].lines[0].voices = {" ", "A.WAV"};
         },
         4, [](const WeekPlan& p) { EXPECT_TRUE(p.sheets.empty() && p.findings.empty() && p.days[0].empty()); }},
        {"single-sheet mode has no week",
         [](WeekPlanTest& t) {
             t.sheet(0, {"09:00", "10:00"}, "月", {0});
             // With addFunction1 at 0, multiSheet is false and the plan holds no sheets or spans.
             t.settings.addFunction1 = 0;
         },
         4, [](const WeekPlan& p) { EXPECT_TRUE(!p.multiSheet && p.sheets.empty() && p.days[0].empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeekPlanTest& t = *this;
        // The constructor ran once for the whole test, so the loop restores its defaults before
        // each case and reuses the file it wrote.
        t.project = Project{};
        t.settings.addFunction1 = 1;
        t.soundMs = 2000;
        t.project.soundPresent = true;
        t.project.sounds[0].fileName = "A.WAV";
        t.project.sounds[0].sourcePath = sound.string();
        c.arrange(t);
        c.expect(t.plan(c.month));
    }
}

// The week window's planner reads each file once and, after a step, works
// out again only what the step changed, ending where a fresh plan ends.
TEST_F(WeekPlanTest, ThePlannerWorksOutAgainWhatAStepChanged) {
    sheet(0, {"09:00", "10:00"}, "月", {0});
    sheet(1, {"11:00", "12:00"}, "火", {0});
    int reads = 0;
    // The comma operator counts each read and then returns soundMs, so reads shows how often the
    // planner asks for a sound's length.
    WeekPlanner planner([&](const std::filesystem::path&) { return ++reads, soundMs; });
    const auto playOf = [](const WeekPlan& p, int s) { return p.sheets[static_cast<std::size_t>(s)].playSeconds; };
    const auto fresh = [&] { return BuildWeekPlan(project, settings, 4, [&](const std::filesystem::path&) { return soundMs; }); };

    const WeekPlan first = planner.plan(project, settings, 4);
    EXPECT_EQ(reads, 1);
    EXPECT_DOUBLE_EQ(playOf(first, 1).value_or(0), 2.1);  // 40 ticks of sound from tick 1, over at the 42nd

    project.sheets[1].lines[0].voices[1] = "A.WAV";
    ChangedParts lines;
    lines.addLine(1, 0);
    // After forget, the cached sound length is kept, so reads stays 1 and sheet 0's play time is
    // unchanged.
    planner.forget(lines, false);
    const WeekPlan second = planner.plan(project, settings, 4);
    EXPECT_EQ(reads, 1) << "the file is not read again";
    EXPECT_EQ(playOf(second, 0), playOf(first, 0));
    // Matching a fresh BuildWeekPlan shows the partial rework ends where a full plan would.
    EXPECT_EQ(second.sheets, fresh().sheets);

    soundMs = 4000;  // a new Sound Table: the files are read again
    ChangedParts sounds;
    // addSounds marks the Sound Table as changed, so the planner reads the sound's length again
    // and reads becomes 2.
    sounds.addSounds();
    planner.forget(sounds, false);
    const WeekPlan third = planner.plan(project, settings, 4);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(third.sheets, fresh().sheets);
    // 4000 ms plays as 4.1 s, again 0.1 s longer than the sound, as 2000 ms gave 2.1 s.
    EXPECT_DOUBLE_EQ(playOf(third, 0).value_or(0), 4.1);
}

// The test run's time window and the week's span read the start and end the
// same way: a time the card's check refuses is no window for either.
TEST_F(WeekPlanTest, TheTimelineAndTheWeekReadTheSameClock) {
    const struct {
        const char* startHour;
        std::optional<int> window;  // seconds, for the end 09:30
        const char* finding;        // the 要確認 text after the label, "" for none
    } cases[] = {
        {"08", 5400, ""},
        {"8", 5400, ""},
        {"8.0", std::nullopt, "開始時刻または終了時刻が時刻ではありません（コントロールデータ作成では一覧の時刻が必要です）。"},
        {"", std::nullopt, "開始時刻または終了時刻が入力されていません（コントロールデータ作成では必須です）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startHour);
        project.clearSheets(settings.lineCount());
        sheet(0, {"08:00", "09:30"}, "月", {0});
        project.sheets[0].header.startHour = c.startHour;
        const WeekPlan week = plan();
        // SheetWindowSeconds, used by the test run's time window, must agree with the plan's
        // windowSeconds in every case.
        EXPECT_EQ(SheetWindowSeconds(project.sheets[0].header), c.window);
        ASSERT_EQ(week.sheets.size(), 1u);
        EXPECT_EQ(week.sheets[0].windowSeconds, c.window);
        if (c.window) {
            ASSERT_EQ(week.days[0].size(), 1u);
            // Span ends are in minutes, so (570 − 480) × 60 gives the 5400-second window.
            EXPECT_EQ((week.days[0][0].end - week.days[0][0].start) * 60, *c.window);
            EXPECT_THAT(kinds(week, true), ElementsAre());
        } else {
            EXPECT_TRUE(week.days[0].empty());
            ASSERT_THAT(kinds(week, true), ElementsAre(WeekFindingKind::EmptyTime));
            const auto empty = std::find_if(week.findings.begin(), week.findings.end(),
                                            [](const WeekFinding& f) { return f.kind == WeekFindingKind::EmptyTime; });
            EXPECT_EQ(empty->text, "シート1「S1」：" + std::string(c.finding));
        }
    }
}

}  // namespace
}  // namespace vexa
