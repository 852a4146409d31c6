/*
 * Builds and checks the 8.3 names under which imported sounds are written. TakenNames stores each
 * name in use through FoldedCardName, so a lookup ignores whatever differences that folding
 * removes. ProposeImportName derives a name from the source's stem, falling back to a numbered
 * one; NormaliseImportName tidies a typed name; and CheckImportName refuses names that break the
 * card rules, lack .WAV, or are taken.
 */
#include "core/import/ImportName.h"

#include "core/sound/WaveFolderListing.h"
#include "core/sound/WaveInspection.h"
#include "core/text/AsciiCase.h"
#include "core/text/CardNames.h"

#include <cstdio>

namespace vexa {
namespace {

constexpr std::size_t kBaseLength = 8;
constexpr const char* kExtension = ".WAV";
constexpr const char* kNothingUsable = "VOICE";

bool isAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Zero-pads the number to digits places: prefix ANNOU, number 1 and 3 digits give ANNOU001.WAV.
std::string numbered(const std::string& prefix, unsigned number, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*u", digits, number);
    return prefix + text + kExtension;
}

}  // namespace

void TakenNames::add(const std::string& name) { names_.insert(FoldedCardName(name)); }

bool TakenNames::contains(const std::string& name) const { return names_.count(FoldedCardName(name)) > 0; }

void TakenNames::addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Stops silently at the first listing error and keeps the names added so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        add(it->path().filename().string());
}

void TakenNames::addAll(const std::vector<std::string>& names) {
    for (const auto& name : names)
        add(name);
}

std::string ProposeImportName(const std::filesystem::path& source, const TakenNames& taken) {
    std::string base;
    // Keeps only ASCII letters and digits, at most 8 of them: the stem "my song-2" gives MYSONG2.
    for (const char c : source.stem().string())
        if (isAsciiAlnum(c) && base.size() < kBaseLength)
            base.push_back(c);
    base = AsciiUpper(base);
    // The bare name is tried first, and only when something usable is left.
    if (!base.empty() && !taken.contains(base + kExtension))
        return base + kExtension;
    // A counter in the last places: HELLO001, ANNOU001, VOICE001, …; more
    // places once every number of fewer places is taken.
    const std::string stem = base.empty() ? kNothingUsable : base;
    unsigned limit = 1000;
    // Each width tries 1 to 10^digits − 1, never 0. The stem HELLOWOR gives HELLO001 to HELLO999,
    // then HELL0001 with 4 digits.
    for (int digits = 3; digits <= static_cast<int>(kBaseLength); ++digits, limit *= 10) {
        const std::string prefix = stem.substr(0, kBaseLength - static_cast<std::size_t>(digits));
        for (unsigned n = 1; n < limit; ++n) {
            const std::string name = numbered(prefix, n, digits);
            if (!taken.contains(name))
                return name;
        }
    }
    return numbered("", 0, static_cast<int>(kBaseLength));  // not reached: a folder of 10^8 names
}

std::string NormaliseImportName(const std::string& typed) {
    std::string name = AsciiUpper(typed);
    // Any dot counts as an extension, so a name with another extension keeps it and
    // CheckImportName refuses it later.
    if (name.find('.') == std::string::npos)
        name += kExtension;
    return name;
}

CheckResult CheckImportName(const std::string& name, const TakenNames& taken) {
    if (CheckResult refusal = CheckCardFileName(name))
        return refusal;
    if (!HasWaveExtension(name))
        return Refusal{"「" + name + "」は使えません。\n取り込んだ音声の名前は拡張子を「.WAV」にしてください。",
                       msg::kTitleConfirm, MessageIcon::Warning, "name", -1, -1};
    if (taken.contains(name))
        return Refusal{"「" + name + "」は既に使われています。\n別の名前を指定してください。", msg::kTitleConfirm,
                       MessageIcon::Warning, "name", -1, -1};
    return std::nullopt;
}

}  // namespace vexa
