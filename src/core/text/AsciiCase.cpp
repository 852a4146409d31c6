/*
 * Folds ASCII letters one byte at a time; every other byte, each byte of a multi-byte UTF-8
 * character included, passes through unchanged.
 */
#include "core/text/AsciiCase.h"

#include <algorithm>

namespace vexa {

std::string AsciiLower(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), LowerAsciiLetter);
    return folded;
}

std::string AsciiUpper(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), UpperAsciiLetter);
    return folded;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // A suffix longer than the text never matches; an empty suffix always does.
    if (text.size() < suffix.size())
        return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char x, char y) { return LowerAsciiLetter(x) == LowerAsciiLetter(y); });
}

}  // namespace vexa
