/*
 * Builds the printed week chart report from a WeekPlan: a days section with one row per sheet span
 * for each weekday, then a findings section. Each row shows the sheet label, its time range, the
 * volume of its sheet and a note. The note comes from the span's flags and from the overlaps
 * OverlapsOfSpan finds on that day. In single-sheet mode the days section holds only an
 * explanatory line and no table, and the findings section is left out.
 */
#include "core/print/WeekReport.h"

namespace vexa::print {
namespace {

// Volumes 0 to 3 get their labelled text. Any other value, such as -1 or 7, prints as its bare
// number.
std::string volumeText(int volume) {
    static const char* kVolumes[] = {"0 放送停止", "1 大", "2 中", "3 小"};
    return volume >= 0 && volume < 4 ? kVolumes[volume] : std::to_string(volume);
}

// Note parts are joined with "・" in this order: where the span comes from or runs to, the check
// mark, then the overlaps. For example, fromPreviousDay with needsCheck gives "前日から・要確認".
// needsCheck alone gives "翌日へ・要確認".
std::string spanNote(int day, const WeekSpan& span, const WeekPlan& plan) {
    std::string note;
    if (span.fromPreviousDay)
        note += "前日から";
    else if (span.needsCheck)
        note += "翌日へ";
    if (span.needsCheck)
        note += (note.empty() ? "" : "・") + std::string("要確認");
    // Only what overlaps on this row's day, as the chart and the findings show it.
    std::string ranges;
    for (const WeekOverlap& overlap : OverlapsOfSpan(plan, day, span)) {
        const std::string range = MinuteText(overlap.start) + "～" + MinuteText(overlap.end);
        // A range text already in the list is not added again, so overlaps with equal times show
        // once.
        if (ranges.find(range) == std::string::npos)
            ranges += (ranges.empty() ? "" : "、") + range;
    }
    if (!ranges.empty())
        note += (note.empty() ? "" : "・") + std::string("重なり ") + ranges;
    return note;
}

// The first sheet entry with that number gives the volume. A span whose sheet is not listed shows
// volume 0.
int volumeOf(const WeekPlan& plan, int sheet) {
    for (const WeekSheet& s : plan.sheets)
        if (s.sheet == sheet)
            return s.volume;
    return 0;
}

}  // namespace

Report WeekReport(const WeekPlan& plan, const PrintTime& time) {
    Section days;
    days.heading = "［週間表　" + MonthName(plan.month) + "］";
    if (!plan.multiSheet)
        days.lines.push_back("週間表はマルチシートモードで使えます（シングルシートモードのシートには時間帯がありません）。");
    Table table{{{"", "曜日", 4, Align::Center},
                 {"", "シート", 30, Align::Left},
                 {"", "時間帯", 14, Align::Center},
                 {"", "音量", 10, Align::Left},
                 {"", "備考", 40, Align::Left}},
                {},
                std::nullopt};
    // Because multiSheet is in the loop condition, the table gets no rows in single-sheet mode.
    for (int d = 0; plan.multiSheet && d < kDaysPerWeek; ++d) {
        const auto& spans = plan.days[static_cast<std::size_t>(d)];
        // A day without spans still gets a row, marked as having no broadcast.
        if (spans.empty())
            table.rows.push_back({WeekdayName(d), "－", "", "", "放送なし"});
        for (const WeekSpan& span : spans)
            table.rows.push_back({WeekdayName(d), SheetLabel(plan, span.sheet),
                                  MinuteText(span.start) + "～" + MinuteText(span.end),
                                  volumeText(volumeOf(plan, span.sheet)), spanNote(d, span, plan)});
    }
    if (plan.multiSheet)
        days.table = std::move(table);

    Section findings;
    findings.heading = "［確認事項］";
    // Findings print in the plan's order, prefixed when flagged for checking.
    for (const WeekFinding& finding : plan.findings)
        findings.lines.push_back((finding.needsCheck ? "要確認：" : "") + finding.text);
    // In single-sheet mode this line is not needed, because the findings section is dropped below.
    if (plan.multiSheet && plan.findings.empty())
        findings.lines.push_back("確認事項はありません。");

    std::vector<Section> sections{std::move(days)};
    if (plan.multiSheet)
        sections.push_back(std::move(findings));
    return {ReportKind::Week, CommonPageHeader(time), std::move(sections), false, false};
}

}  // namespace vexa::print
