/*
 * Turns a Project into a WeekPlan for one month view. WeekPlanner::plan hands a one-shot Builder a
 * lookup of each sheet's test-run play seconds, which is cached across calls and cleared through
 * forget. The Builder records each sheet's facts, findings and per-day spans, then compares spans
 * pairwise for overlaps and looks for days and months nothing covers. It finally orders the
 * findings by kind. The free functions at the end format days, months, minutes and sheet labels.
 */
#include "core/week/WeekPlan.h"

#include "core/editor/SheetPlayTime.h"
#include "core/editor/TestTimeline.h"
#include "core/model/ProgramSheet.h"
#include "core/model/SheetUse.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <span>

namespace vexa {
namespace {

constexpr const char* kDayNames[kDaysPerWeek] = {"月", "火", "水", "木", "金", "土", "日"};
constexpr const char* kDayWords[kDaysPerWeek] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};

// Season flag 0 is the all-year flag and makes every month 1 … 12 apply; otherwise flags 1 … 12
// pick single months.
std::vector<int> monthsOf(const SheetHeader& header) {
    std::vector<int> months;
    for (int m = 1; m <= 12; ++m)
        if (header.seasons[0] != 0 || header.seasons[static_cast<std::size_t>(m)] != 0)
            months.push_back(m);
    return months;
}

std::vector<int> daysOf(const SheetHeader& header) {
    std::vector<int> days;
    for (int d = 0; d < kDaysPerWeek; ++d)
        if (header.weekdays[static_cast<std::size_t>(d)] != 0)
            days.push_back(d);
    return days;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool shareMonth(const WeekSheet& a, const WeekSheet& b) {
    return std::any_of(a.months.begin(), a.months.end(), [&](int m) { return contains(b.months, m); });
}

// Used once per plan: construct it, then call build, which fills plan_ and returns a copy of it.
class Builder {
public:
    // `playSeconds` gives the test run's total of a sheet.
    using PlaySeconds = std::function<std::optional<double>(int sheet)>;
    Builder(const Project& project, const Settings& settings, int month, PlaySeconds playSeconds)
        : project_(project), lineCount_(usableLineCount(settings.lineCount())), month_(month),
          playSeconds_(std::move(playSeconds)) {
        plan_.month = month;
        plan_.multiSheet = settings.multiSheet();
    }

    WeekPlan build() {
        // In single-sheet mode sheets have no time window, so the plan holds only the month and
        // the mode flag.
        if (!plan_.multiSheet)
            return plan_;
        for (int s = 0; s < kSheetCount; ++s)
            addSheet(s);
        findOverlaps();
        findUncovered();
        // The sort is stable, so findings of one kind keep the order they were added in: by sheet
        // for the per-sheet kinds, and by day then month for the uncovered ones.
        std::stable_sort(plan_.findings.begin(), plan_.findings.end(),
                         [](const WeekFinding& a, const WeekFinding& b) { return a.kind < b.kind; });
        return plan_;
    }

private:
    void addFinding(WeekFindingKind kind, int sheet, std::string text, bool needsCheck = false, int day = -1,
                    int month = -1) {
        plan_.findings.push_back({kind, sheet, day, month, needsCheck, std::move(text)});
    }

    std::string label(int sheet) const { return SheetLabel(plan_, sheet); }

    void addSheet(int s) {
        const ProgramSheet& sheet = project_.sheets[static_cast<std::size_t>(s)];
        const SheetHeader& header = sheet.header;
        // Names are kept for every sheet, voiced or not, so SheetLabel can name any sheet.
        plan_.sheetNames[static_cast<std::size_t>(s)] = header.name;
        // A sheet without a voiced line among the usable lines is left out of sheets, spans and
        // findings.
        if (!SheetHoldsVoice(sheet, lineCount_))
            return;
        WeekSheet info;
        info.sheet = s;
        info.name = header.name;
        info.volume = header.volume;
        info.hasVoice = true;
        info.months = monthsOf(header);
        info.days = daysOf(header);
        info.windowSeconds = SheetWindowSeconds(header);
        info.playSeconds = playSeconds_(s);
        // An unknown window or play time counts as fitting, so TooLong is reported only when both
        // are known.
        info.fits = !info.windowSeconds || !info.playSeconds || *info.playSeconds <= *info.windowSeconds;
        plan_.sheets.push_back(info);

        if (info.days.empty())
            addFinding(WeekFindingKind::NoWeekday, s, label(s) + "：曜日が１つも選ばれていないため、放送されません。");
        if (info.months.empty())
            addFinding(WeekFindingKind::NoMonth, s, label(s) + "：シーズンが１つも選ばれていないため、放送されません。");
        if (header.volume == 0)
            addFinding(WeekFindingKind::Stopped, s, label(s) + "：音量レベルが0（放送停止）です。");
        // A sheet that cannot be played gets NotPlayable instead of a TooLong check.
        if (!info.playSeconds)
            addFinding(WeekFindingKind::NotPlayable, s,
                       label(s) + "：テストで最後まで再生できないため、放送時間を計算できません。");
        else if (!info.fits)
            addFinding(WeekFindingKind::TooLong, s,
                       label(s) + "：放送時間 " + secondsText(*info.playSeconds) + " 秒が時間帯 " +
                           std::to_string(*info.windowSeconds) + " 秒より長くなっています。");

        const auto start = ClockMinutes(header.startHour, header.startMinute);
        const auto end = ClockMinutes(header.endHour, header.endMinute);
        // The missing-time check comes first so an empty time gets its own wording. Either bad
        // time ends the sheet here with no span, but the findings above still stand.
        if (ClockMissing(header.startHour, header.startMinute) || ClockMissing(header.endHour, header.endMinute)) {
            addFinding(WeekFindingKind::EmptyTime, s,
                       label(s) + "：開始時刻または終了時刻が入力されていません（コントロールデータ作成では必須です）。",
                       true);
            return;
        }
        if (!start || !end) {
            addFinding(WeekFindingKind::EmptyTime, s,
                       label(s) + "：開始時刻または終了時刻が時刻ではありません（コントロールデータ作成では一覧の時刻が必要です）。",
                       true);
            return;
        }
        if (*start == *end) {
            addFinding(WeekFindingKind::SameStartEnd, s,
                       label(s) + "：開始時刻と終了時刻が同じ " + MinuteText(*start) +
                           " です。終日放送か放送なしか、機器の動作を確認してください。",
                       true);
            return;
        }
        // Example: 22:00 to 02:00 gives start 1320 and end 120, so the window is read as running
        // past midnight.
        const bool overMidnight = *end < *start;
        if (overMidnight)
            addFinding(WeekFindingKind::OverMidnight, s,
                       label(s) + "：終了時刻 " + MinuteText(*end) + " が開始時刻 " + MinuteText(*start) +
                           " より前です。翌日にまたがる時間帯として表示しています。機器の動作を確認してください。",
                       true);
        // The findings so far hold in any month view. Spans go in only for the chosen month, or in
        // the all-year view for a sheet with some month.
        if (!appliesInMonth(info))
            return;
        const bool stopped = header.volume == 0;
        for (const int d : info.days) {
            if (!overMidnight) {
                day(d).push_back({s, *start, *end, false, false, stopped});
                continue;
            }
            // Day d gets 1320–1440 and the next day gets 0–120, marked fromPreviousDay; Sunday (6)
            // wraps to Monday (0). An end of exactly 0:00 adds no next-day part.
            day(d).push_back({s, *start, kMinutesPerDay, false, true, stopped});
            if (*end > 0)
                day((d + 1) % kDaysPerWeek).push_back({s, 0, *end, true, true, stopped});
        }
    }

    bool appliesInMonth(const WeekSheet& info) const {
        return month_ == kAllYear ? !info.months.empty() : contains(info.months, month_);
    }

    std::vector<WeekSpan>& day(int d) { return plan_.days[static_cast<std::size_t>(d)]; }

    const WeekSheet& sheetInfo(int s) const {
        return *std::find_if(plan_.sheets.begin(), plan_.sheets.end(), [s](const WeekSheet& w) { return w.sheet == s; });
    }

    void findOverlaps() {
        for (int d = 0; d < kDaysPerWeek; ++d) {
            auto& spans = day(d);
            // Sorting by start and then by sheet fixes the order in which each day's overlaps and
            // their findings come out.
            std::sort(spans.begin(), spans.end(), [](const WeekSpan& a, const WeekSpan& b) {
                return a.start != b.start ? a.start < b.start : a.sheet < b.sheet;
            });
            for (std::size_t i = 0; i < spans.size(); ++i)
                for (std::size_t j = i + 1; j < spans.size(); ++j)
                    addOverlap(d, spans[i], spans[j]);
        }
    }

    void addOverlap(int d, const WeekSpan& a, const WeekSpan& b) {
        // A sheet never overlaps itself, as when its own span and the tail of its previous day's
        // window fall on the same day.
        if (a.stopped || b.stopped || a.sheet == b.sheet)
            return;
        const int from = std::max(a.start, b.start);
        const int to = std::min(a.end, b.end);
        // The from >= to test drops spans that only touch, such as 08:00–09:00 and 09:00–10:00. In
        // the all-year view two sheets may both have spans on a day yet share no month, which
        // shareMonth rules out.
        if (from >= to || !shareMonth(sheetInfo(a.sheet), sheetInfo(b.sheet)))
            return;
        const int first = std::min(a.sheet, b.sheet);
        const int second = std::max(a.sheet, b.sheet);
        plan_.overlaps.push_back({d, from, to, first, second});
        addFinding(WeekFindingKind::Overlap, first,
                   std::string(kDayWords[d]) + " " + MinuteText(from) + "～" + MinuteText(to) + "：" + label(first) +
                       "と" + label(second) + "の時間帯が重なっています。",
                   false, d);
    }

    // Days of the chosen month, and months, in which no sheet plays.
    void findUncovered() {
        // A sheet plays when it has volume, some weekday and some season, whatever its times.
        const auto plays = [](const WeekSheet& w) { return w.volume != 0 && !w.days.empty() && !w.months.empty(); };
        if (std::none_of(plan_.sheets.begin(), plan_.sheets.end(), plays))
            return;  // the findings of each sheet already say why nothing plays
        for (int d = 0; d < kDaysPerWeek; ++d) {
            // day(d) holds only spans of the chosen month, so a day that no sheet covers, or that
            // only stopped sheets cover, is reported.
            const bool covered = std::any_of(day(d).begin(), day(d).end(), [](const WeekSpan& w) { return !w.stopped; });
            if (!covered)
                addFinding(WeekFindingKind::UncoveredDay, -1,
                           MonthName(month_) + "の" + kDayWords[d] + "に放送するシートがありません。", false, d);
        }
        // Months are checked across the whole year whatever the chosen month, using plays rather
        // than spans, so a sheet with bad times still covers its months.
        for (int m = 1; m <= 12; ++m) {
            const bool covered = std::any_of(plan_.sheets.begin(), plan_.sheets.end(),
                                             [&](const WeekSheet& w) { return plays(w) && contains(w.months, m); });
            if (!covered)
                addFinding(WeekFindingKind::UncoveredMonth, -1, MonthName(m) + "に放送するシートがありません。", false,
                           -1, m);
        }
    }

    static std::string secondsText(double seconds) {
        char text[32];
        // Two decimals: 93.5 gives "93.50".
        std::snprintf(text, sizeof text, "%.2f", seconds);
        return text;
    }

    const Project& project_;
    int lineCount_;
    int month_;
    WeekPlan plan_;
    PlaySeconds playSeconds_;
};

}  // namespace

WeekPlan BuildWeekPlan(const Project& project, const Settings& settings, int month,
                       SimulatedAudioOutput::Measure measure) {
    return WeekPlanner(std::move(measure)).plan(project, settings, month);
}

WeekPlanner::WeekPlanner(SimulatedAudioOutput::Measure measure) : measure_(std::move(measure)) {}

void WeekPlanner::forget(const ChangedParts& parts, bool settings) {
    if (settings || parts.sounds()) {  // the Sound Table, or what every sheet is cut to
        // voices_ is built from the Sound Table, so it and every sheet total made with it are
        // dropped; the next plan rebuilds them.
        sounds_.reset();
        voices_.reset();
        playSeconds_.fill(std::nullopt);
        return;
    }
    for (int s = 0; s < kSheetCount; ++s)
        if (parts.linesOf(s))
            playSeconds_[static_cast<std::size_t>(s)].reset();
}

WeekPlan WeekPlanner::plan(const Project& project, const Settings& settings, int month) {
    if (!sounds_) {
        sounds_ = std::make_unique<TimelineSounds>(measure_);  // each file read once, for every sheet
        voices_ = std::make_unique<VoiceTicks>(project.sounds, *sounds_);
    }
    const auto lineCount = static_cast<std::size_t>(usableLineCount(settings.lineCount()));
    const auto playSeconds = [&](int s) -> std::optional<double> {
        // kept stays empty until the total is worked out. Once set it holds the total, or nullopt
        // for a sheet that cannot be played, so failing sheets are not run again either.
        auto& kept = playSeconds_[static_cast<std::size_t>(s)];
        if (!kept) {
            const auto& lines = project.sheets[static_cast<std::size_t>(s)].lines;
            // Only the first lineCount lines count, or fewer when the sheet has fewer.
            const auto ticks = SheetPlayTicks(std::span(lines).first(std::min(lineCount, lines.size())), *voices_);
            kept = ticks ? std::optional<double>(TickSeconds(*ticks)) : std::nullopt;
        }
        return *kept;
    };
    return Builder(project, settings, month, playSeconds).build();
}

std::vector<WeekOverlap> OverlapsOfSpan(const WeekPlan& plan, int day, const WeekSpan& span) {
    std::vector<WeekOverlap> found;
    // Keeps the overlaps on the same day that involve the span's sheet and share at least one
    // minute with it: for a span 1320–1440, an overlap 1400–1440 is kept and one 1200–1320 is not.
    for (const WeekOverlap& overlap : plan.overlaps)
        if (overlap.day == day && (overlap.first == span.sheet || overlap.second == span.sheet) &&
            overlap.start < span.end && overlap.end > span.start)
            found.push_back(overlap);
    std::sort(found.begin(), found.end(),
              [](const WeekOverlap& a, const WeekOverlap& b) { return a.start < b.start; });
    return found;
}

int CurrentMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon + 1;
}

std::string WeekdayName(int day) { return day >= 0 && day < kDaysPerWeek ? kDayNames[day] : ""; }

std::string MonthName(int month) { return month == kAllYear ? "通年" : std::to_string(month) + "月"; }

std::string MinuteText(int minute) {
    char text[32];
    // 545 gives "09:05", and 1440 gives "24:00" because the hour is not wrapped.
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

std::string SheetLabel(const WeekPlan& plan, int sheet) {
    const std::string& name = plan.sheetNames[static_cast<std::size_t>(sheet)];
    // Sheets are shown counting from 1: index 0 gives "シート1".
    return "シート" + std::to_string(sheet + 1) + (name.empty() ? "" : "「" + name + "」");
}

}  // namespace vexa
