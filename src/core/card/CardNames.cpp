/*
 * Compares card names by folding only the ASCII capitals to lower case; every other byte,
 * including each byte of a multi-byte character, stays as it is.
 */
#include "core/card/CardNames.h"

namespace vexa {

std::string FoldedCardName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool SameCardName(std::string_view a, std::string_view b) { return FoldedCardName(a) == FoldedCardName(b); }

bool IsControlFileName(std::string_view name) { return FoldedCardName(name).ends_with(".vxa"); }

}  // namespace vexa
