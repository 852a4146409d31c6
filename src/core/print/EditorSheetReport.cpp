/*
 * Builds the editor report of one sheet. The page header carries the card's Control File location,
 * and a header section holds name, memo, volume, time window, weekdays and seasons. A table then
 * gives one row per line up to the bounded Line Count. lineColumns and lineRow must list their
 * cells in the same order. Element-list numbers are printed as their names from the element
 * pattern file.
 */
#include "core/print/EditorSheetReport.h"

#include "core/card/CardFolder.h"
#include "core/model/SheetClock.h"
#include "core/text/NumberFormat.h"

#include <array>

namespace vexa::print {
namespace {

// Monday comes first; the index matches that of header.weekdays.
constexpr std::array<const char*, 7> kWeekdayCaptions = {"月", "火", "水", "木", "金", "土", "日"};
constexpr int kSeasonMarks = 13;  // all year, January … December

// A clock part in two digits; a text that is none stays as held.
std::string twoDigitNumber(std::string_view text, const std::optional<int>& value) {
    // A parsed part is padded to two digits, so "8" gives "08".
    return value ? numfmt::format(*value, "00") : std::string(text);
}

std::vector<Column> lineColumns() {
    // Each column gives a group caption, a column caption, a width and an alignment; the voice,
    // select, repeat, buzzer and EX columns follow in the order lineRow fills them.
    std::vector<Column> columns = {
        {"", "NO", 4, Align::Right},  // "255" whole
        {"LED", "TYPE", 8, Align::Left},
        {"LED", "TIME", 5, Align::Right},
        {"SOUND", "TIME", 6, Align::Right},
    };
    for (int v = 1; v <= kVoicesPerLine; ++v)
        columns.push_back({"SOUND", std::to_string(v), 11, Align::Left});
    columns.push_back({"SOUND", "S", 2, Align::Right});
    columns.push_back({"SOUND", "R", 2, Align::Right});
    columns.push_back({"BUZZER", "TYPE", 8, Align::Left});
    columns.push_back({"BUZZER", "TIME", 5, Align::Right});
    for (int x = 1; x <= kExPerLine; ++x)
        columns.push_back({"EX", std::to_string(x), 4, Align::Center});
    return columns;
}

Row lineRow(const ProgramLine& line, int number, const ElementPatternFile& elements) {
    // The line number uses the "00" form, so 5 prints "05" while 255 stays whole; LED, BUZZER and
    // EX numbers become the names from the element lists.
    Row row = {numfmt::format(number, "00"), elements.name(element::kLedType, line.ledType), line.ledTime, line.time};
    row.insert(row.end(), line.voices.begin(), line.voices.end());
    row.push_back(line.select);
    row.push_back(line.repeat);
    row.push_back(elements.name(element::kBuzzerType, line.buzzerType));
    row.push_back(line.buzzerTime);
    for (const std::string& ex : line.ex)
        row.push_back(elements.name(element::kEx, ex));
    return row;
}

Section headerSection(const SheetHeader& header) {
    Section section;
    section.fields = {
        {"名称･内容", header.name},
        {"メモ", header.memo},
        {"音量レベル", VolumeText(header.volume)},
        {"時間帯", "開始 " + ClockText(header.startHour, header.startMinute) + "　終了 " +
                       ClockText(header.endHour, header.endMinute)},
    };
    CheckRow weekdays{"曜日", {}};
    for (std::size_t d = 0; d < kWeekdayCaptions.size(); ++d)
        weekdays.marks.push_back({kWeekdayCaptions[d], header.weekdays[d] != 0});
    CheckRow seasons{"シーズン管理", {}};
    // Mark 0 is the all-year mark, and marks 1 to 12 are the months, read from header.seasons at
    // the same index.
    for (int s = 0; s < kSeasonMarks; ++s)
        seasons.marks.push_back({s == 0 ? std::string("通年") : std::to_string(s) + "月",
                                 header.seasons[static_cast<std::size_t>(s)] != 0});
    section.checks = {std::move(weekdays), std::move(seasons)};
    return section;
}

}  // namespace

std::string VolumeText(int volume) {
    constexpr std::array<const char*, 4> kVolumes = {"放送停止", "大", "中", "小"};
    // A volume outside 0 to 3 prints as an empty text.
    return volume >= 0 && volume < static_cast<int>(kVolumes.size()) ? kVolumes[static_cast<std::size_t>(volume)]
                                                                       : "";
}

std::string ClockText(std::string_view hour, std::string_view minute) {
    // When only one part is empty, that part prints as empty; "8" and "" give "08時分".
    if (hour.empty() && minute.empty())
        return {};
    return twoDigitNumber(hour, ClockHour(hour)) + "時" + twoDigitNumber(minute, ClockMinute(minute)) + "分";
}

std::string ControlFileLocation(const Settings& settings, const CardInformation& card) {
    // Without both a card name and a folder, the page header shows no location.
    if (card.cardName.empty() || card.folder.empty())
        return {};
    return (CardFolderPath(settings.cardPath, card.folder) / ControlFileName(card.cardName)).string();
}

Report EditorSheetReport(const Project& project, const Settings& settings, const ElementPatternFile& elements,
                         int sheet, const PrintTime& time) {
    Report report;
    report.kind = ReportKind::EditorSheet;
    report.header = CommonPageHeader(time);
    report.header.folder = Field{"［格納フォルダ］", ControlFileLocation(settings, project.card)};
    report.pageNumbers = true;

    const ProgramSheet& source = project.sheets[static_cast<std::size_t>(sheet)];
    // Single-sheet mode prints no header section.
    if (settings.multiSheet())
        report.sections.push_back(headerSection(source.header));

    Table table{lineColumns(), {}, std::nullopt};
    // Every line up to the Line Count gets a row whether it is used or not, numbered from 1.
    const int lineCount = usableLineCount(settings.lineCount());
    for (int n = 0; n < lineCount; ++n)
        table.rows.push_back(lineRow(source.lines[static_cast<std::size_t>(n)], n + 1, elements));
    Section lines;
    lines.table = std::move(table);
    report.sections.push_back(std::move(lines));
    return report;
}

}  // namespace vexa::print
