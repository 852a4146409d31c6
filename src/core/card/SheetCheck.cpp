/*
 * Walks each sheet to be checked and each usable line, adding one prefixed message per problem, so
 * that every problem is listed at once. The prefixes name the sheet (only in Multi-sheet mode) and
 * the line, with numbers taken from the message table. Header checks run only in Multi-sheet mode
 * and only for a sheet that holds a voice. Line checks run on every line up to the usable count.
 */
#include "core/card/SheetCheck.h"

#include "core/config/Messages.h"
#include "core/model/ProgramLineRules.h"
#include "core/model/SheetClock.h"
#include "core/model/SheetUse.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextRules.h"

namespace vexa {
namespace {

// These limits are in bytes as ByteLength counts them, not in characters.
constexpr std::size_t kNameBytes = 60;
constexpr std::size_t kMemoBytes = 80;

std::string twoDigits(int number) { return numfmt::format(number, "00"); }

// Index 0 is shown as sheet 01: the number is one-based and padded to two digits.
std::string sheetPrefix(int sheet) {
    return GetMsg(msg::kSheetPrefixHead) + twoDigits(sheet + 1) + GetMsg(msg::kSheetPrefixTail);
}

std::string linePrefix(int line) {
    return GetMsg(msg::kLinePrefixHead) + twoDigits(line + 1) + GetMsg(msg::kLinePrefixTail);
}

// The message of an output time: required, then a number in 0 … 300.
int outputTimeProblem(const std::string& time, int missing, int range) {
    // An empty time gets the missing message. Text that does not parse, or a value outside the
    // output range, gets the range message. 0 means no problem, which is why callers test the
    // result as a condition.
    if (time.empty())
        return missing;
    const auto value = numfmt::parseNumber(time);
    if (!value || !IsOutputSeconds(*value))
        return range;
    return 0;
}

// A start or end given but no time of day (only a loaded file holds one, the
// lists offer "00" … "23" and "00" … "59"): the device would be handed a time
// it may not read.
std::string clockRefusal(const char* item, const std::string& hour, const std::string& minute) {
    return std::string("項目【") + item + "】「" + hour + "時" + minute + "分」は時刻ではありません。一覧から選んでください。";
}

void checkHeader(const SheetHeader& header, const std::string& prefix, std::vector<std::string>& errors) {
    // Header messages carry the sheet prefix plus eleven spaces where a line prefix would stand.
    const std::string indented = prefix + std::string(11, ' ');
    if (ByteLength(header.name) > kNameBytes)
        errors.push_back(indented + GetMsg(msg::kSheetNameTooLong));
    if (ByteLength(header.memo) > kMemoBytes)
        errors.push_back(indented + GetMsg(msg::kSheetMemoTooLong));
    // A missing time gets only the missing message; the time-of-day check runs only on a time that
    // was given, so no time gets both.
    if (ClockMissing(header.startHour, header.startMinute))
        errors.push_back(indented + GetMsg(msg::kStartTimeMissing));
    else if (!ClockMinutes(header.startHour, header.startMinute))
        errors.push_back(indented + clockRefusal("開始時刻", header.startHour, header.startMinute));
    if (ClockMissing(header.endHour, header.endMinute))
        errors.push_back(indented + GetMsg(msg::kEndTimeMissing));
    else if (!ClockMinutes(header.endHour, header.endMinute))
        errors.push_back(indented + clockRefusal("終了時刻", header.endHour, header.endMinute));
}

void checkLine(const ProgramLine& line, const std::string& prefix, std::vector<std::string>& errors) {
    if (const int problem = outputTimeProblem(line.ledTime, msg::kLedTimeMissing, msg::kLedTimeRange))
        errors.push_back(prefix + GetMsg(problem));
    if (const int problem = outputTimeProblem(line.buzzerTime, msg::kBuzzerTimeMissing, msg::kBuzzerTimeRange))
        errors.push_back(prefix + GetMsg(problem));
}

}  // namespace

std::vector<std::string> SheetErrors(const Project& project, const Settings& settings) {
    const bool multi = settings.multiSheet();
    const int lineCount = usableLineCount(settings.lineCount());
    const int sheets = multi ? kSheetCount : 1;
    std::vector<std::string> errors;
    for (int s = 0; s < sheets; ++s) {
        // Assumes project.sheets holds at least kSheetCount sheets, and that each sheet holds at
        // least the usable line count.
        const ProgramSheet& sheet = project.sheets[static_cast<std::size_t>(s)];
        const std::string prefix = multi ? sheetPrefix(s) : std::string();
        if (multi && SheetHoldsVoice(sheet, lineCount))
            checkHeader(sheet.header, prefix, errors);
        for (int l = 0; l < lineCount; ++l)
            checkLine(sheet.lines[static_cast<std::size_t>(l)], prefix + linePrefix(l), errors);
    }
    return errors;
}

std::string ErrorListText(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors)
        text += error + "\n";
    return text;
}

}  // namespace vexa
