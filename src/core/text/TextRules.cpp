/*
 * Small text helpers shared by the windows and the file code. Lengths are measured in CP932 bytes
 * by converting through the cp932 helpers, while the other functions work directly on the UTF-8
 * bytes without conversion. None of them keeps state, so they can be called in any order.
 */
#include "core/text/TextRules.h"

#include "core/text/Cp932.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr char kSeparator = '/';
constexpr std::string_view kForbiddenInFileName = ":?*|/\\><][)(-";

// Number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point's
    // lead byte counts once: "aあ" is 4 bytes and 2 characters.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::size_t ByteLength(std::string_view text) {
    // Pure ASCII is one CP932 byte per character, so the conversion is skipped for it.
    return cp932::isAscii(text) ? text.size() : cp932::fromUtf8(text).size();
}

// The two counts differ only when some character takes two CP932 bytes: "aあ" gives 2 characters
// against 3 bytes.
bool HasWideChar(std::string_view text) { return characterCount(text) != ByteLength(text); }

std::string RightBytes(std::string_view text, std::size_t n) {
    const std::string bytes = cp932::fromUtf8(text);
    if (n >= bytes.size())
        return cp932::toUtf8(bytes);
    // The cut is made in the CP932 bytes, not the UTF-8 ones, so a 2-byte character counts as 2
    // toward n.
    return cp932::toUtf8(std::string_view(bytes).substr(bytes.size() - n));
}

std::string IfEmpty(std::string_view text, std::string_view fallback) {
    return std::string(text.empty() ? fallback : text);
}

std::string CutAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool IsValidFileName(std::string_view text) {
    return text.find_first_of(kForbiddenInFileName) == std::string_view::npos;
}

std::string SplitPath(std::string_view path, std::string& folder) {
    const auto pos = path.rfind(kSeparator);
    if (pos == std::string_view::npos) {
        folder.clear();
        return std::string(path);
    }
    folder.assign(path.substr(0, pos));
    return std::string(path.substr(pos + 1));
}

std::size_t SplitSelection(std::string_view selection, std::vector<std::string>& list) {
    list.clear();
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto nul = selection.find('\0', start);
        parts.push_back(selection.substr(start, nul == std::string_view::npos ? nul : nul - start));
        if (nul == std::string_view::npos)
            break;
        start = nul + 1;
    }
    // Entries are the non-empty parts after the folder part.
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty())
            names.push_back(parts[i]);
    // An empty selection gives parts {""} and one entry "". "d/\0a\0b" gives parts {"d/", "a",
    // "b"} and the entries "d/a" and "d/b".
    if (names.size() <= 1) {
        list.emplace_back(parts.front());
        return 1;
    }
    for (auto name : names)
        list.push_back(std::string(parts.front()) + std::string(name));
    return list.size();
}

std::string NormalizeNumberBox(std::string_view text, double minimum, double maximum,
                               std::string_view pattern) {
    if (text.empty())
        return numfmt::format(minimum, pattern);
    const auto value = numfmt::parseNumber(text);
    if (!value)
        return std::string(text);
    return numfmt::format(std::clamp(*value, minimum, maximum), pattern);
}

}  // namespace vexa
