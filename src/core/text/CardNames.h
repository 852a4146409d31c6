#pragma once
// The names of a card's files. The device finds a file by its 8.3 name only,
// and the Control File holds each name in CP932, so a name the card can use
// (held here as UTF-8) is one that
// - CP932 holds as it is (no "?" for a character it lacks; "¥" would turn
//   into a backslash),
// - has no comma (it would split the sound list's line) and no control
//   character (NUL, the other C0 controls, DEL),
// - has half-width characters only and none of those IsValidFileName refuses,
// - is an 8.3 name in its CP932 bytes: 1 to 8 bytes, then optionally "." and
//   1 to 3 bytes, and no second dot.
// A FAT card compares names without regard to the case of ASCII letters: two
// names that differ only there are one file on the card.
#include <string>
#include <string_view>

namespace vexa {

// What keeps a name off the card, in the order it is looked for.
enum class CardNameFault {
    None,
    NotCp932,          // CP932 cannot hold it as it is
    Comma,
    ControlCharacter,
    WideCharacter,     // a character of two CP932 bytes
    ForbiddenCharacter,
    NotEightDotThree,
};

CardNameFault CardFileNameFault(std::string_view name);
inline bool IsCardFileName(std::string_view name) { return CardFileNameFault(name) == CardNameFault::None; }

// The 8.3 shape alone, of a name's CP932 bytes.
bool IsEightDotThree(std::string_view cp932Name);

// The name as the card compares it (ASCII letters folded to lower case).
std::string FoldedCardName(std::string_view name);

// Whether two names are the same file on a FAT card.
bool SameCardName(std::string_view a, std::string_view b);

// The Control File's name for a CardName: CardName + ".vxa".
std::string ControlFileName(std::string_view cardName);

// A Control File's name: it ends in ".vxa" in any letter case.
bool IsControlFileName(std::string_view name);

}  // namespace vexa
