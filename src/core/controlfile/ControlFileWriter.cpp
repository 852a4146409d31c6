/*
 * Builds the Control File text from the Project and Settings as CRLF-ended lines and writes it to
 * disk in CP932. Composer appends everything to one string in this order: header lines, sound list
 * (#2), sheet 0's voices (#3), the LED and buzzer Pattern Times (#4A, #4B), sheet 0's control
 * lines (#5), then in multi-sheet mode the other sheets' voice and control sections and every
 * sheet's header blocks, and last the user values (#0), Card Information (#1) and comments (#S). A
 * section with nothing to write becomes its marker followed by "*". A time that cannot be
 * converted marks the whole text as failed, and WriteControlFile then reports InvalidContent
 * without writing anything.
 */
#include "core/controlfile/ControlFileWriter.h"

#include "core/controlfile/ControlFileFormat.h"
#include "core/model/ProgramLineRules.h"
#include "core/model/SheetUse.h"
#include "core/model/TimeRange.h"
#include "core/text/Cp932.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <fstream>
#include <unordered_map>
#include <unistd.h>

namespace vexa {

namespace {

using controlfile::sheetCode;

// Seconds as text → whole milliseconds with at least as many digits as the
// pattern ("00000") has; an empty text counts as 0, one that is no time the
// device can hold (TimeRange) as none.
std::optional<std::string> milliseconds(const std::string& seconds, std::string_view pattern) {
    // An empty text is read as "0"; text that does not parse, or a value MillisecondsOf rejects,
    // gives nullopt for the caller to flag.
    const auto value = numfmt::parseNumber(seconds.empty() ? "0" : seconds);
    const auto ms = value ? MillisecondsOf(*value) : std::nullopt;
    if (!ms)
        return std::nullopt;
    return numfmt::format(*ms, pattern);
}

// The output time of a line: zero when the type is numerically 0.
std::optional<std::string> outputMilliseconds(const std::string& type, const std::string& time) {
    // A type that does not parse fails the field even when its time would be valid.
    const auto typeValue = numfmt::parseNumber(type.empty() ? "0" : type);
    if (!typeValue)
        return std::nullopt;
    // With the output off, the time text is not read at all, so an unusable time on such a line
    // does not fail the write.
    if (*typeValue == 0)
        return std::string("00000000");
    return milliseconds(time, "00000000");
}

class Composer {
public:
    // The loop runs from the last entry down, so for a name that appears more than once the lowest
    // index is the one kept. Empty names are skipped, so a gap in the table is never a voice's
    // target.
    Composer(const Project& project, const Settings& settings)
        : project_(project), lineCount_(usableLineCount(settings.lineCount())),
          multiSheet_(settings.multiSheet()) {
        // The first entry of each name, as Find Sound gives it.
        for (std::size_t k = project.sounds.size(); k-- > 0;)
            if (!project.sounds[k].fileName.empty())
                soundIndex_[project.sounds[k].fileName] = k;
    }

    std::optional<std::string> compose() {
        text_.reserve(kBytesPerSheetLine * static_cast<std::size_t>(lineCount_) *
                      static_cast<std::size_t>(multiSheet_ ? kSheetCount : 1));
        for (const char* header : controlfile::kHeaderLines)
            add(header);
        soundList();
        voiceSection(0, "#3");
        patterns("#4A", project_.patterns.led);
        patterns("#4B", project_.patterns.buzzer);
        add("#5");
        // With no lines, #5 is followed by a lone "*". hasLines(0) is then false, so sheet 0's
        // header blocks are also written as placeholders.
        if (lineCount_ == 0)
            add("*");
        controlLines(0);
        if (multiSheet_) {
            for (int s = 1; s < kSheetCount; ++s)
                voiceSection(s, "#3X" + sheetCode(s));
            for (int s = 1; s < kSheetCount; ++s)
                controlSection(s);
            for (int s = 0; s < kSheetCount; ++s)
                headerBlocks(s);
        }
        add("#0");
        for (const auto& value : project_.user.values)
            add(value);
        add("#1");
        for (auto member : controlfile::kCardLines)
            add(project_.card.*member);
        comments();
        // Failure is only checked here. Every section has been composed by this point, and the
        // text is then dropped as a whole.
        if (!ok_)
            return std::nullopt;
        return std::move(text_);
    }

private:
    // About what a voice line and a control line with every field set take.
    static constexpr std::size_t kBytesPerSheetLine = 96;

    void add(std::string_view line) {
        text_ += line;
        endLine();
    }

    void endLine() { text_ += "\r\n"; }

    // "n," or "n*", the start of every sheet line.
    void addIndex(int n, char after) {
        text_ += std::to_string(n);
        text_ += after;
    }

    void soundList() {
        if (!project_.soundPresent) {
            add("#2*");
            return;
        }
        add("#2");
        // Every entry is written, gaps included as "k," with an empty name, so each index stays
        // the entry's position in the Sound Table. The comments under #S follow in the same order,
        // one line per entry.
        for (std::size_t k = 0; k < project_.sounds.size(); ++k) {
            text_ += std::to_string(k);
            text_ += ',';
            add(project_.sounds[k].fileName);
        }
    }

    void comments() {
        if (!project_.soundPresent) {
            add("#S*");
            return;
        }
        add("#S");
        for (const auto& entry : project_.sounds)
            add(entry.comment);
    }

    bool hasVoices(int sheet) const { return SheetHoldsVoice(project_.sheets[sheet], lineCount_); }

    void voiceSection(int sheet, const std::string& marker) {
        if (!hasVoices(sheet)) {
            add(marker + "*");
            return;
        }
        add(marker);
        // Once a sheet holds any voice, every line up to the Line Count is written; lines without
        // a known voice come out as "n*".
        for (int n = 0; n < lineCount_; ++n)
            voiceLine(n, project_.sheets[sheet].lines[n]);
    }

    // Voices that name no Sound Entry are dropped; the indices are packed.
    void voiceLine(int n, const ProgramLine& line) {
        const std::size_t start = text_.size();
        addIndex(n, ',');
        text_ += line.select;
        text_ += ',';
        text_ += line.repeat;
        bool any = false;
        for (const auto& voice : line.voices) {
            if (!HoldsVoice(voice))
                continue;
            if (const auto k = soundIndex_.find(voice); k != soundIndex_.end()) {
                text_ += ',';
                text_ += std::to_string(k->second);
                any = true;
            }
        }
        if (!any) {  // no index: the placeholder instead
            text_.resize(start);
            addIndex(n, '*');
        }
        endLine();
    }

    void patterns(const char* marker, const std::array<PatternTime, 3>& times) {
        add(marker);
        for (int i = 0; i < 3; ++i) {
            // Each of the three patterns is written as "i,on,off" in five-digit milliseconds; a
            // bad time leaves its field empty and fails the text.
            addIndex(i, ',');
            text_ += need(milliseconds(times[i].on, "00000"));
            text_ += ',';
            add(need(milliseconds(times[i].off, "00000")));
        }
    }

    void controlSection(int sheet) {
        const std::string marker = "#5X" + sheetCode(sheet);
        if (!hasVoices(sheet)) {
            add(marker + "*");
            return;
        }
        add(marker);
        controlLines(sheet);
    }

    void controlLines(int sheet) {
        for (int n = 0; n < lineCount_; ++n)
            controlLine(n, project_.sheets[sheet].lines[n]);
    }

    void controlLine(int n, const ProgramLine& line) {
        // The same rule as the voice section: a line without a voice is only its placeholder.
        if (!LineHoldsVoice(line)) {
            addIndex(n, '*');
            endLine();
            return;
        }
        addIndex(n, ',');
        // The second field is always written as 0.
        text_ += "0,";
        text_ += line.ledType;
        text_ += ',';
        text_ += need(outputMilliseconds(line.ledType, line.ledTime));
        text_ += ',';
        text_ += line.buzzerType;
        text_ += ',';
        text_ += need(outputMilliseconds(line.buzzerType, line.buzzerTime));
        for (const auto& ex : line.ex) {
            text_ += ',';
            text_ += ex;
        }
        endLine();
    }

    // A sheet has lines when its control section was written with lines.
    bool hasLines(int sheet) const { return sheet == 0 ? lineCount_ > 0 : hasVoices(sheet); }

    void headerBlocks(int sheet) {
        const std::string marker = "#6X" + sheetCode(sheet);
        if (!hasLines(sheet)) {
            add(marker + "A*");
            add(marker + "C*");
            return;
        }
        const SheetHeader& h = project_.sheets[sheet].header;
        add(marker + "A");
        add(h.name);
        add(h.memo);
        add(marker + "C");
        // The volume is written as a number; the start and end hours and minutes are written
        // exactly as their text stands.
        add(std::to_string(h.volume) + "," + h.startHour + "," + h.startMinute + "," + h.endHour + "," +
            h.endMinute);
        add(flags(h.weekdays.data(), kWeekdayFlags));
        add(flags(h.seasons.data(), kSeasonFlags - 1));  // flag 13 is never written
    }

    // Any nonzero value is written as 1. For example, {0, 3, 0} gives "0,1,0".
    static std::string flags(const std::int16_t* values, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += std::string(i == 0 ? "" : ",") + (values[i] != 0 ? "1" : "0");
        return out;
    }

    // A missing value clears ok_ but still yields "", so composing can go on to the end.
    std::string need(const std::optional<std::string>& value) {
        if (!value)
            ok_ = false;
        return value.value_or("");
    }

    const Project& project_;
    const int lineCount_;
    const bool multiSheet_;
    std::unordered_map<std::string, std::size_t> soundIndex_;
    std::string text_;
    bool ok_ = true;
};

}  // namespace

std::optional<std::string> ControlFileText(const Project& project, const Settings& settings) {
    // Composer keeps the text and the failure flag, so each call uses a new one.
    return Composer(project, settings).compose();
}

WriteResult WriteControlFile(const Project& project, const Settings& settings,
                             const std::filesystem::path& path) {
    const auto text = ControlFileText(project, settings);
    if (!text)
        return WriteResult::failure(WriteProblem::InvalidContent, path);
    // The text is composed in UTF-8 and converted to CP932 only here, as a whole, before the
    // file's contents are replaced.
    return ReplaceFileContents(path, cp932::fromUtf8(*text));
}

}  // namespace vexa
