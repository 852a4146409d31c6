/*
 * Collects what a step changed: line ranges kept sorted by sheet with at most one per sheet, a
 * sorted list of sheets whose header changed, and flags for sounds, patterns and card. The
 * everything value sets all_, which makes every query report a change.
 */
#include "core/document/ChangedParts.h"

#include "core/model/Project.h"

#include <algorithm>

namespace vexa {

ChangedParts ChangedParts::everything() {
    ChangedParts parts;
    parts.all_ = true;
    return parts;
}

void ChangedParts::addLine(int sheet, int line) {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), sheet,
                                     [](const LineRange& range, int s) { return range.sheet < s; });
    if (at == lines_.end() || at->sheet != sheet) {
        lines_.insert(at, {sheet, line, line});
        return;
    }
    at->first = std::min(at->first, line);
    at->last = std::max(at->last, line);
}

void ChangedParts::addHeader(int sheet) {
    const auto at = std::lower_bound(headers_.begin(), headers_.end(), sheet);
    if (at == headers_.end() || *at != sheet)
        headers_.insert(at, sheet);
}

void ChangedParts::add(const ChangedParts& other) {
    for (const LineRange& range : other.lines_) {
        // Adding both ends of each range widens this sheet's range to cover the other's.
        addLine(range.sheet, range.first);
        addLine(range.sheet, range.last);
    }
    for (int sheet : other.headers_)
        addHeader(sheet);
    sounds_ = sounds_ || other.sounds_;
    patterns_ = patterns_ || other.patterns_;
    card_ = card_ || other.card_;
    all_ = all_ || other.all_;
}

std::optional<LineRange> ChangedParts::linesOf(int sheet) const {
    // With all_ set, any sheet reports its full range 0…kLineSlots-1.
    if (all_)
        return LineRange{sheet, 0, kLineSlots - 1};
    const auto at = std::find_if(lines_.begin(), lines_.end(), [sheet](const LineRange& r) { return r.sheet == sheet; });
    return at == lines_.end() ? std::nullopt : std::optional<LineRange>(*at);
}

bool ChangedParts::headerOf(int sheet) const {
    // binary_search depends on addHeader keeping headers_ sorted and free of duplicates.
    return all_ || std::binary_search(headers_.begin(), headers_.end(), sheet);
}

}  // namespace vexa
