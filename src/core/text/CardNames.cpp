/*
 * Judges UTF-8 file names against the card's rules, from the CP932 round trip first to the 8.3
 * shape last, and compares names with ASCII case folded.
 */
#include "core/text/CardNames.h"

#include "core/text/AsciiCase.h"
#include "core/text/Cp932.h"
#include "core/text/TextRules.h"

namespace vexa {
namespace {

constexpr std::size_t kBaseBytes = 8;
constexpr std::size_t kExtensionBytes = 3;
constexpr std::string_view kControlFileExtension = ".vxa";

}  // namespace

CardNameFault CardFileNameFault(std::string_view name) {
    const std::string stored = cp932::fromUtf8(name);
    // A name counts as held as it is only when converting it to CP932 and back gives the same
    // text.
    if (cp932::toUtf8(stored) != name)
        return CardNameFault::NotCp932;
    if (name.find(',') != std::string_view::npos)
        return CardNameFault::Comma;
    if (HasControlCharacter(name))
        return CardNameFault::ControlCharacter;
    if (HasWideChar(name))
        return CardNameFault::WideCharacter;
    // The last two checks look at the CP932 bytes, so the 8.3 byte counts are those the card
    // stores.
    if (!IsValidFileName(stored))
        return CardNameFault::ForbiddenCharacter;
    if (!IsEightDotThree(stored))
        return CardNameFault::NotEightDotThree;
    return CardNameFault::None;
}

bool IsEightDotThree(std::string_view name) {
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > kBaseBytes)
        return false;
    if (dot == std::string_view::npos)
        return true;
    const std::string_view extension = name.substr(dot + 1);
    // "CHIME.WAV" and "README" pass; "ABC." (empty extension), ".WAV" (empty base) and "A.B.C" (a
    // dot in the extension) fail.
    return !extension.empty() && extension.size() <= kExtensionBytes &&
           extension.find('.') == std::string_view::npos;
}

std::string FoldedCardName(std::string_view name) { return AsciiLower(name); }

bool SameCardName(std::string_view a, std::string_view b) { return FoldedCardName(a) == FoldedCardName(b); }

std::string ControlFileName(std::string_view cardName) {
    return std::string(cardName) + std::string(kControlFileExtension);
}

// True for "X.VXA" as well as for ".vxa" alone.
bool IsControlFileName(std::string_view name) { return EndsWithIgnoringCase(name, kControlFileExtension); }

}  // namespace vexa
