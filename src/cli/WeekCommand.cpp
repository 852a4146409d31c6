// vexa week FILE [--month N] [--json]: the week at a glance — for each
// weekday, when each sheet of a Control File plays in the month (default: the
// current month; 0 for all year), where sheets overlap, each sheet's play time
// against its window, and the findings. Exit 0, 1 when the file is not
// loaded, 2 for usage.
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"
#include "cli/JsonText.h"
#include "cli/ProjectLoading.h"
#include "cli/ProjectOptions.h"
#include "core/week/WeekPlan.h"

#include <iostream>
#include <memory>
#include <optional>

namespace vexa::cli {
namespace {

using Json = nlohmann::ordered_json;

// The parsed command line, shared with the subcommand's callback. An empty month means the current
// month is used when the command runs; 0 means all year.
struct WeekArguments {
    std::string file;
    std::optional<int> month;
    bool json = false;
    ProjectOptions options;
};

// Gives the snake_case name written as the JSON "kind" of a finding. A value outside the listed
// kinds gives an empty string.
const char* kindName(WeekFindingKind kind) {
    switch (kind) {
    case WeekFindingKind::Overlap: return "overlap";
    case WeekFindingKind::TooLong: return "too_long";
    case WeekFindingKind::NoWeekday: return "no_weekday";
    case WeekFindingKind::NoMonth: return "no_month";
    case WeekFindingKind::UncoveredDay: return "uncovered_day";
    case WeekFindingKind::UncoveredMonth: return "uncovered_month";
    case WeekFindingKind::Stopped: return "stopped";
    case WeekFindingKind::EmptyTime: return "empty_time";
    case WeekFindingKind::OverMidnight: return "over_midnight";
    case WeekFindingKind::SameStartEnd: return "same_start_end";
    case WeekFindingKind::NotPlayable: return "not_playable";
    }
    return "";
}

// An engaged optional becomes its value and an empty one becomes JSON null, so an unknown window
// or play time is written as null rather than left out.
Json optionalJson(const auto& value) { return value ? Json(*value) : Json(nullptr); }

// Builds one ordered JSON object, so keys keep the order they are inserted in. Sheets are
// zero-based in the plan and written one-based: sheet 0 is written as 1.
Json planJson(const WeekPlan& plan) {
    Json days = Json::array();
    // Each weekday index from 0 to kDaysPerWeek-1 gets an entry named by WeekdayName, even when it
    // has no spans, so the array always has one element per weekday.
    for (int d = 0; d < kDaysPerWeek; ++d) {
        Json spans = Json::array();
        for (const WeekSpan& span : plan.days[static_cast<std::size_t>(d)])
            spans.push_back({{"sheet", span.sheet + 1},
                             {"start", MinuteText(span.start)},
                             {"end", MinuteText(span.end)},
                             {"from_previous_day", span.fromPreviousDay},
                             {"needs_check", span.needsCheck},
                             {"stopped", span.stopped}});
        days.push_back({{"day", WeekdayName(d)}, {"spans", spans}});
    }
    // Each overlap writes its weekday, its time range and the pair of sheets it involves, both
    // made one-based.
    Json overlaps = Json::array();
    for (const WeekOverlap& o : plan.overlaps)
        overlaps.push_back({{"day", WeekdayName(o.day)},
                            {"start", MinuteText(o.start)},
                            {"end", MinuteText(o.end)},
                            {"sheets", {o.first + 1, o.second + 1}}});
    Json sheets = Json::array();
    for (const WeekSheet& s : plan.sheets) {
        Json dayNames = Json::array();
        // A sheet's weekdays are written as names, not indices.
        for (const int d : s.days)
            dayNames.push_back(WeekdayName(d));
        sheets.push_back({{"sheet", s.sheet + 1},
                          {"name", s.name},
                          {"volume", s.volume},
                          {"days", dayNames},
                          {"months", s.months},
                          {"window_seconds", optionalJson(s.windowSeconds)},
                          {"play_seconds", optionalJson(s.playSeconds)},
                          {"fits", s.fits}});
    }
    Json findings = Json::array();
    for (const WeekFinding& f : plan.findings)
        findings.push_back({{"kind", kindName(f.kind)},
                            {"sheet", f.sheet >= 0 ? Json(f.sheet + 1) : Json(nullptr)},
                            {"needs_check", f.needsCheck},
                            {"text", f.text}});
    // The month is written as the plan has it, so 0 (all year) passes through unchanged beside its
    // MonthName.
    return {{"month", plan.month},        {"month_name", MonthName(plan.month)},
            {"multi_sheet", plan.multiSheet}, {"days", days},
            {"overlaps", overlaps},       {"sheets", sheets},
            {"findings", findings}};
}

// Prints the same plan as text. A single-sheet plan prints only the month name and the notice,
// then stops.
void printPlan(const WeekPlan& plan) {
    std::cout << MonthName(plan.month) << '\n';
    if (!plan.multiSheet) {
        std::cout << "週間表示はマルチシートモードで使えます（シングルシートモードのシートには時間帯がありません）。\n";
        return;
    }
    // One line per weekday: its name and a colon, then each span as sheet label and start–end with
    // the stop and check marks, or " -" when the day has no span.
    for (int d = 0; d < kDaysPerWeek; ++d) {
        std::cout << WeekdayName(d) << ':';
        const auto& spans = plan.days[static_cast<std::size_t>(d)];
        if (spans.empty())
            std::cout << " -";
        for (const WeekSpan& span : spans) {
            std::cout << "  " << SheetLabel(plan, span.sheet) << ' ' << MinuteText(span.start) << "～"
                      << MinuteText(span.end);
            if (span.stopped)
                std::cout << "（放送停止）";
            if (span.needsCheck)
                std::cout << "（要確認）";
        }
        std::cout << '\n';
    }
    // One line per sheet. Its weekdays run together, followed by the all-year mark when all twelve
    // months are listed or the month names otherwise. Then come the volume, the play time or "?"
    // when it is unknown, and the window with "(too long)" when the play time does not fit it.
    for (const WeekSheet& s : plan.sheets) {
        std::cout << SheetLabel(plan, s.sheet) << ": ";
        for (const int d : s.days)
            std::cout << WeekdayName(d);
        std::cout << (s.months.size() == 12 ? " 通年" : " ");
        if (s.months.size() != 12)
            for (const int m : s.months)
                std::cout << MonthName(m);
        std::cout << ", volume " << s.volume << ", ";
        if (s.playSeconds)
            std::cout << "play " << *s.playSeconds << " s";
        else
            std::cout << "play ?";
        if (s.windowSeconds)
            std::cout << ", window " << *s.windowSeconds << " s" << (s.fits ? "" : " (too long)");
        std::cout << '\n';
    }
    // Findings that need checking get the check prefix; the others print bare.
    for (const WeekFinding& f : plan.findings)
        std::cout << (f.needsCheck ? "要確認: " : "") << f.text << '\n';
}

// Loads the file and returns the loader's own exit code on failure. Single-sheet mode is refused
// before any plan is built. Only then is the plan built for the given month or the current one.
int run(const WeekArguments& args, const CliContext& context) {
    const Configuration configuration = runningConfiguration(context, args.options);
    ConsoleDialogs dialogs;
    const auto document = loadDocument(args.file, configuration, dialogs, args.options);
    if (!document)
        return document.exitCode;
    // The loaded document's configuration, not the running one, decides whether the file is in
    // multi-sheet mode.
    const Settings& settings = document->configuration().settings;
    if (!settings.multiSheet()) {
        // Sheets of single-sheet mode have no time window: there is no week to show.
        std::cerr << "週間表示はマルチシートモードで使えます（シングルシートモードのシートには時間帯がありません）。"
                     "--multi を付けるか、--single を外してください。"
                  << std::endl;
        // Exit 2, as for usage, since the remedy is a command-line option.
        return 2;
    }
    // CurrentMonth() is evaluated even when --month was given; an explicit 0 reaches the builder
    // as all year.
    const WeekPlan plan = BuildWeekPlan(document->project(), settings, args.month.value_or(CurrentMonth()));
    if (args.json)
        std::cout << DumpJson(planJson(plan)) << '\n';
    else
        printPlan(plan);
    return 0;
}

}  // namespace

// The arguments live in a shared pointer that the callback copies, so the storage the options
// write into outlives this function. The context is captured by reference and must outlive
// parsing.
void addWeekCommand(CLI::App& app, CliContext& context) {
    auto args = std::make_shared<WeekArguments>();
    CLI::App* sub = app.add_subcommand(
        "week", "Print when each sheet of a Control File plays on each weekday of a month, overlaps and findings");
    addHomeOption(*sub, context);
    addProjectOptions(*sub, args->options);
    sub->add_option("FILE", args->file, "Control File (.vxa, .ktr or .wpj)")->required();
    // The range check rejects values such as 13 or -1 while parsing, so only 0 … 12 reaches the
    // plan.
    sub->add_option("--month", args->month, "month 1 … 12, or 0 for all year (default: the current month)")
        ->check(CLI::Range(0, 12));
    sub->add_flag("--json", args->json, "print one JSON object");
    // The callback runs only when `week` is chosen, and its result becomes the process exit code
    // through the context.
    sub->callback([&context, args] { context.exitCode = run(*args, context); });
}

}  // namespace vexa::cli
