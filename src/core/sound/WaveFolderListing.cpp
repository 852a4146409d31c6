/*
 * Lists a folder's regular files that pass a name test, sorts the bare names, then joins each back
 * to the folder; ListWaveFiles is that listing with the ".wav" test.
 */
#include "core/sound/WaveFolderListing.h"

#include "core/text/AsciiCase.h"

#include <algorithm>

namespace vexa {
namespace {

// Names in the order a listing sorted by name shows them: without regard to
// case first, then by bytes, so that the order is total.
bool byName(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) { return LowerAsciiLetter(x) < LowerAsciiLetter(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less))
        return false;
    // Only names equal apart from letter case get here: "A.wav" and "a.wav" then sort by bytes,
    // 'A' (65) before 'a' (97), so the result never depends on the order the listing returned.
    return a < b;
}

}  // namespace

bool HasWaveExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".wav";
    return name.size() > kExtension.size() && EndsWithIgnoringCase(name, kExtension);
}

std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder, bool (*accepted)(std::string_view)) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error opening or advancing the listing ends the loop and keeps what was found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (accepted(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), byName);
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const auto& name : names)
        paths.push_back((folder / name).string());
    return paths;
}

std::vector<std::string> ListWaveFiles(const std::filesystem::path& folder) {
    return ListFolderFiles(folder, HasWaveExtension);
}

}  // namespace vexa
