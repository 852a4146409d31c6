/*
 * Finds importable audio files by extension, gives each a unique name in the output folder, then
 * imports them in order with ImportFile, each on its own slice of the progress bar, and sums up
 * the outcome in a closing caption. One extension table drives both the chooser's filter and the
 * folder listing. Names are planned before the batch; just before each import the destination is
 * checked again on disk. A stopped import ends the loop, and the results of earlier files are
 * kept.
 */
#include "core/import/ImportBatch.h"

#include "core/import/ImportFile.h"
#include "core/text/AsciiCase.h"

#include <algorithm>
#include <array>

namespace vexa {
namespace fs = std::filesystem;

namespace {

// Kept in upper case: lower-cased for the filter, and compared against a name's extension after
// upper-casing it.
constexpr std::array<std::string_view, 13> kExtensions = {
    ".WAV", ".WAVE", ".AIF", ".AIFF", ".AIFC", ".FLAC", ".MP3", ".OGG", ".OGA", ".OPUS", ".M4A", ".MP4", ".AAC"};

}  // namespace

std::string ImportAudioFilter() {
    std::string filter = "音声ファイル|";
    for (const std::string_view extension : kExtensions)
        filter += (filter.back() == '|' ? "*" : " *") + AsciiLower(extension);
    return filter;
}

bool HasImportExtension(std::string_view name) {
    const std::size_t point = name.rfind('.');
    // A name with no dot, or only a leading dot such as ".wav", has no extension; "a.b.flac" is
    // judged by ".FLAC", the text from the last dot.
    if (point == std::string_view::npos || point == 0)
        return false;
    const std::string extension = AsciiUpper(std::string(name.substr(point)));
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

std::vector<std::string> ListImportSources(const fs::path& folder) {
    std::vector<std::string> sources;
    std::error_code ec;
    // The loop ends at the first error opening or advancing the listing, keeping the files found
    // before it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // A separate error code skips an entry whose type cannot be read without ending the
        // listing; the type check follows links, so a link to a regular file is listed.
        if (it->is_regular_file(typeError) && HasImportExtension(it->path().filename().string()))
            sources.push_back(it->path().string());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

std::vector<ImportItem> PlanImportNames(const std::vector<std::string>& sources, TakenNames taken) {
    std::vector<ImportItem> items;
    items.reserve(sources.size());
    for (const auto& source : sources) {
        std::string name = ProposeImportName(source, taken);
        // Each chosen name joins the local copy of `taken` before the next proposal, so two
        // sources named alike get different names.
        taken.add(name);
        items.push_back({source, std::move(name)});
    }
    return items;
}

bool ImportBatchResult::allImported() const {
    // A stopped batch is never all imported, even when every result it holds succeeded.
    return !stopped && std::all_of(results.begin(), results.end(), [](const ImportResult& r) { return r.imported(); });
}

ImportBatchResult RunImportBatch(const std::vector<ImportItem>& items, const fs::path& folder,
                                 const ImportOptions& options, AudioBackend& backend, Progress& progress) {
    ImportBatchResult batch;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count && !batch.stopped; ++i) {
        const ImportItem& item = items[static_cast<std::size_t>(i)];
        progress.setCaption(kImportingCaption + fs::path(item.source).filename().string() + "（" +
                            std::to_string(i + 1) + "/" + std::to_string(count) + "）");
        const fs::path destination = folder / item.name;
        std::error_code ec;
        // The link's own status is checked, so a dangling link also blocks the name; if the status
        // cannot be read, it does not count as existing and the import goes ahead.
        if (fs::exists(fs::symlink_status(destination, ec))) {
            // Named before the batch started; something else took the name since.
            ImportResult taken;
            taken.source = item.source;
            taken.failure = "「" + destination.string() + "」は既にあります。別の名前で取り込み直してください。";
            batch.results.push_back(std::move(taken));
            continue;
        }
        // Each file gets an equal share of the bar: with 3 items, the second spans 33 to 66 and
        // the last ends at 100.
        batch.results.push_back(ImportFile(item.source, destination, options, backend, progress,
                                           {i * 100 / count, (i + 1) * 100 / count}));
        batch.stopped = batch.results.back().status == ImportStatus::Stopped;
    }
    progress.setCaption(ImportEndCaption(batch));
    return batch;
}

std::string ImportEndCaption(const ImportBatchResult& batch) {
    if (batch.stopped)
        return kImportStopped;
    const auto imported = static_cast<std::size_t>(
        std::count_if(batch.results.begin(), batch.results.end(),
                      [](const ImportResult& result) { return result.status == ImportStatus::Imported; }));
    // An empty batch also gets the completed caption, since 0 equals 0.
    if (imported == batch.results.size())
        return kImportCompleted;
    if (imported == 0)
        return "取り込めたファイルはありません。";
    // With 5 results of which 3 were imported, this reports 2 of 5 as not imported.
    return "取り込みが終わりました（" + std::to_string(batch.results.size()) + " 個のうち " +
           std::to_string(batch.results.size() - imported) + " 個は取り込めませんでした）。";
}

}  // namespace vexa
