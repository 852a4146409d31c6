/*
 * Supplies the checks and texts of the import tab. ValidateImport runs its refusals in a fixed
 * order and reports only the first that fails. Each refusal is shown through the dialogs, and the
 * result names the box it points at. ImportFilesRequest and ImportFolderSources gather the
 * sources, and ImportRateChoices builds the rate list. After a batch, ShowImportEnd turns its
 * result into messages and ResultRow turns each file's result into a row of the result list.
 */
#include "core/import/ImportTab.h"

#include "core/config/Messages.h"
#include "core/files/MakeDir.h"
#include "core/import/ImportBatch.h"
#include "core/sound/WaveInspection.h"
#include "core/sound/WaveTexts.h"
#include "core/text/NumberFormat.h"
#include "core/wavetools/FolderChecks.h"
#include "core/wavetools/JobMessages.h"

#include <algorithm>
#include <filesystem>

namespace vexa {
namespace {

// Shows the refusal first and then returns a failed validation carrying the field, so each check
// below ends in one statement.
ToolsValidation refusedAt(UserDialogs& dialogs, const Refusal& refusal, std::string field) {
    ShowRefusal(dialogs, refusal);
    return {false, std::move(field)};
}

// Maps the option name of a refusal from CheckImportOptions to the box the window gives it; any
// name other than the four tested here points at the stereo box.
std::string fieldOf(const std::string& option) {
    if (option == "rate")
        return import_field::kRate;
    if (option == "bits")
        return import_field::kBits;
    if (option == "loudness")
        return import_field::kLoudness;
    if (option == "peak")
        return import_field::kPeak;
    return import_field::kStereo;
}

// A loudness that was not measured shows as a dash, and a measured one has no unit because the
// caller adds "LUFS" once for the pair.
std::string loudnessText(const std::optional<double>& value) { return value ? DecibelText(*value, "") : "—"; }

Refusal warning(std::string text) { return {std::move(text), msg::kTitleConfirm, MessageIcon::Warning, {}, -1, -1}; }

// Newlines become spaces so that a multi-line failure fits in one cell of the list; "a\nb" gives
// "a b".
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

ToolsValidation ValidateImport(const std::vector<std::string>& sources, const std::string& folder,
                               const ImportOptions& options, UserDialogs& dialogs) {
    if (sources.empty())
        return refusedAt(dialogs, warning("取り込むファイルが指定されていません。"), import_field::kSources);
    if (folder.empty())
        return refusedAt(dialogs, warning("出力フォルダが指定されていません。"), import_field::kFolder);
    // The check result tests true only when a refusal is present, and the refusal's option name is
    // mapped to its box.
    if (const CheckResult refusal = CheckImportOptions(options))
        return refusedAt(dialogs, *refusal, fieldOf(refusal->field));
    // The error_code overload makes an unreadable path count as no directory instead of throwing,
    // so it goes on to the create-folder question.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        const MessageAnswer answer = dialogs.showMessage(
            {CreateFolderQuestion(), GetMsg(msg::kTitleConfirm), MessageIcon::Warning, MessageButtons::YesNo});
        // Answering anything but Yes fails on the folder box without a further message.
        if (answer != MessageAnswer::Yes)
            return {false, import_field::kFolder};
        if (!MakeDir(folder))
            return refusedAt(dialogs, FolderNotMade(), import_field::kFolder);
    }
    return {true, {}};
}

FileChooserRequest ImportFilesRequest(const std::string& initialFolder) {
    FileChooserRequest request;
    request.title = "取り込むファイル";
    request.initialFolder = initialFolder;
    request.filters = {ImportAudioFilter(), "すべてのファイル|*"};
    request.multiple = true;
    return request;
}

std::vector<std::string> ImportFolderSources(const std::string& folder, UserDialogs& dialogs) {
    std::vector<std::string> sources = ListImportSources(folder);
    if (sources.empty())
        ShowRefusal(dialogs, warning("フォルダ内に取り込める音声ファイルがありません。"));
    return sources;
}

std::vector<ImportRateChoice> ImportRateChoices() {
    // The first choice carries no rate, which stands for the default; one choice follows for each
    // accepted rate, in the order of kAcceptedRates.
    std::vector<ImportRateChoice> choices{{"自動（最高 " + RateText(kDefaultImportRate) + "）", std::nullopt}};
    for (const std::uint32_t rate : kAcceptedRates)
        choices.push_back({RateText(rate), rate});
    return choices;
}

void ShowImportEnd(const ImportBatchResult& batch, bool stopAsked, bool closing, UserDialogs& dialogs) {
    // A stopped batch shows only the stop message, and none at all while the window closes; the
    // note about files that were not imported is skipped.
    if (batch.stopped) {
        if (!closing)
            ShowJobEnd(JobResult::Stopped, true, dialogs);
        return;
    }
    if (stopAsked)  // the batch ended before it heard the request
        ShowJobEnd(JobResult::Completed, true, dialogs);
    // This check also runs after the completed message above, so a late stop can be followed by
    // the note.
    if (!batch.allImported())
        ShowRefusal(dialogs, warning("取り込めなかったファイルがあります。\n理由は一覧の「注記」に出ています。"));
}

ImportResultRow ResultRow(const ImportResult& result) {
    ImportResultRow row;
    // Only the file name is shown, not the folder.
    row.source = std::filesystem::path(result.source).filename().string();
    if (!result.imported()) {
        // A file that was not imported keeps name, seconds, loudness and peak empty.
        row.note = result.status == ImportStatus::Stopped ? std::string("中止しました。") : oneLine(result.failure);
        return row;
    }
    row.name = std::filesystem::path(result.output).filename().string();
    row.seconds = numfmt::format(result.seconds, "0.00");
    row.loudness = loudnessText(result.loudnessBefore) + " → " + loudnessText(result.loudnessAfter) + " LUFS";
    row.peak = result.truePeakAfter ? DecibelText(*result.truePeakAfter, "dBTP") : "—";
    // The notes are joined by single spaces with no leading space; {"a", "b"} gives "a b".
    for (const auto& note : result.notes)
        row.note += (row.note.empty() ? "" : " ") + note;
    return row;
}

}  // namespace vexa
