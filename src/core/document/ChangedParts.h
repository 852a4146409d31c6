#pragma once
// What one step changed in the Project, so that each window refreshes only
// that: lines of sheets (one range per sheet), sheet headers, the Sound Table
// (with the Sound Present flag), the Pattern Times, the Card Information, or
// everything (New, Load, the clearing for new settings).
#include <optional>
#include <vector>

namespace vexa {

// Lines `first` … `last` of sheet `sheet` (some of them may be unchanged).
struct LineRange {
    int sheet = 0;
    int first = 0;
    int last = 0;

    bool operator==(const LineRange&) const = default;
};

class ChangedParts {
public:
    static ChangedParts everything();

    // Line `line` of sheet `sheet` changed: its sheet's range grows to it.
    void addLine(int sheet, int line);
    void addHeader(int sheet);
    void addSounds() { sounds_ = true; }
    void addPatterns() { patterns_ = true; }
    void addCardInformation() { card_ = true; }
    void add(const ChangedParts& other);

    bool all() const { return all_; }
    // The changed lines of sheet `sheet` (every line when all changed).
    std::optional<LineRange> linesOf(int sheet) const;
    // Whether any line of any sheet changed.
    bool anyLines() const { return all_ || !lines_.empty(); }
    bool headerOf(int sheet) const;
    bool anyHeader() const { return all_ || !headers_.empty(); }
    bool sounds() const { return all_ || sounds_; }
    bool patterns() const { return all_ || patterns_; }
    bool cardInformation() const { return all_ || card_; }
    bool empty() const { return !anyLines() && !anyHeader() && !sounds() && !patterns() && !cardInformation(); }

    bool operator==(const ChangedParts&) const = default;

private:
    std::vector<LineRange> lines_;  // at most one per sheet, by sheet
    std::vector<int> headers_;      // by sheet
    bool sounds_ = false;
    bool patterns_ = false;
    bool card_ = false;
    bool all_ = false;
};

}  // namespace vexa
