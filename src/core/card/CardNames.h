#pragma once
// How a FAT card compares names: letters A–Z and a–z are the same letter, so
// two names that differ only there are one file on the card.
#include <string>
#include <string_view>

namespace vexa {

// The name as the card compares it (ASCII letters folded to lower case).
std::string FoldedCardName(std::string_view name);

// Whether two names are the same file on a FAT card.
bool SameCardName(std::string_view a, std::string_view b);

// A Control File's name: it ends in ".vxa" in any letter case.
bool IsControlFileName(std::string_view name);

}  // namespace vexa
