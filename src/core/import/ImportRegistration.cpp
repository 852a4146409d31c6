/*
 * Links the registration check to the importer. For files that CheckWaveForRegistration refuses,
 * it decides whether conversion could help, asks the user, and turns the import results back into
 * registration checks. InspectWithImport checks the files in order and stops at the first refusal
 * that import cannot answer. AskImportQuestions proposes and confirms a name for each candidate,
 * keeping a TakenNames so the batch has no duplicates. ChecksAfterImport walks the steps in the
 * same order, taking one batch result per named candidate; an empty name throughout means skipped.
 */
#include "core/import/ImportRegistration.h"

#include "core/config/Messages.h"
#include "core/sound/WaveInspection.h"
#include "core/sound/WaveTexts.h"
#include "core/text/AsciiCase.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr std::size_t kProbeFrames = 256;

// Indexes of the dialog's buttons, in the order ImportQuestion lists them; kSkip is also the
// answer for a dismissed dialog.
enum : int { kConvert = 0, kSkip = 1, kConvertAll = 2 };

bool isAcceptedRate(std::uint32_t rate) {
    return std::find(kAcceptedRates.begin(), kAcceptedRates.end(), rate) != kAcceptedRates.end();
}

// "mp3float" → "MP3", "aac_fixed" → "AAC", "pcm_s24le" → "PCM_S24LE".
std::string codecText(const std::string& codec) {
    std::string text = codec;
    // Each suffix is removed only when something would be left afterwards.
    for (const char* suffix : {"float", "_fixed"}) {
        const std::string s = suffix;
        if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0)
            text.erase(text.size() - s.size());
    }
    return AsciiUpper(text);
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    // Puts a middle dot between parts and none before the first.
    for (const auto& part : parts)
        text += (text.empty() ? "" : "・") + part;
    return text;
}

std::string trimmed(const std::string& text) {
    // Text that is all whitespace gives an empty string.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<ImportCandidate> ImportableRefusal(const WaveRegistrationCheck& check, bool stereoAllowed,
                                                 AudioBackend& backend) {
    // Returns a candidate only when conversion could remove the refusal and the backend can decode
    // at least one frame of the file.
    if (check.accepted())
        return std::nullopt;
    const WaveFormatRead& read = check.format;  // as the check read it: the file is not read again
    bool notWave = false;
    bool formatChunk = false;
    std::vector<std::string> problems;
    bool notPcm = false;
    if (!read.format) {
        // The two refusals are told apart by comparing the reason text with those messages; any
        // other reason without a format means the file is not offered.
        notWave = read.reason == Refusal::error(msg::kWaveNotRiff).text;
        formatChunk = read.reason == Refusal::error(msg::kWaveUnsupported).text;
        if (!notWave && !formatChunk)
            return std::nullopt;  // unreadable, or no format at all
    } else {
        const WaveFormat& f = *read.format;
        // Collects each format problem to show; stereo counts only when the setting forbids it.
        if (f.channels != 1 && !stereoAllowed)
            problems.push_back("ステレオ");
        if (!isAcceptedRate(f.samplesPerSec))
            problems.push_back(RateText(f.samplesPerSec));
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
            problems.push_back(BitsText(f.bitsPerSample));
        notPcm = f.formatTag != 1;
        // A PCM file with no format problem was refused for its header or its name; only the
        // header is a reason to convert.
        if (problems.empty() && !notPcm) {
            if (check.headerPasses)
                return std::nullopt;  // only the name is refused: import is no answer to that
            problems.push_back("ヘッダーの並び");
        }
    }
    // The file must open and yield at least one frame from a 256-frame probe before it is offered.
    DecoderOpening opening = backend.openDecoder(check.path);
    if (!opening.decoder)
        return std::nullopt;
    const AudioSourceInfo info = opening.decoder->info();
    if (info.channels < 1 || info.sampleRate == 0)
        return std::nullopt;
    std::vector<float> probe(kProbeFrames * static_cast<std::size_t>(info.channels));
    if (opening.decoder->read(probe.data(), kProbeFrames) == 0)
        return std::nullopt;

    ImportCandidate candidate;
    candidate.source = info;
    if (notWave) {
        candidate.reason = "WAVEファイルではありません（" + codecText(info.codec) + "）。";
    } else if (formatChunk) {
        candidate.reason = "このWAVEファイルの形式（" + codecText(info.codec) + "・" +
                           ChannelsText(static_cast<std::uint16_t>(info.channels)) + "・" +
                           RateText(info.sampleRate) + "）は使えません。";
    } else {
        // A non-PCM format tag is named by the decoder's codec, listed after the other problems.
        if (notPcm)
            problems.push_back(codecText(info.codec));
        candidate.reason = "使えない形式です（" + join(problems) + "）。";
    }
    return candidate;
}

ImportInspectionRun InspectWithImport(const std::vector<std::string>& paths, bool stereoAllowed,
                                      AudioBackend& backend, Progress& progress) {
    ImportInspectionRun run;
    // Checks each file in order. The run ends early when the user stops, marking it incomplete, or
    // after the first refusal with no candidate, which stays as the last step. Progress for 3
    // files reads 33, 66, 100.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (progress.stopRequested()) {
            run.complete = false;
            break;
        }
        RegistrationStep step{CheckWaveForRegistration(paths[i], stereoAllowed), std::nullopt};
        if (!step.check.accepted())
            step.candidate = ImportableRefusal(step.check, stereoAllowed, backend);
        const bool ends = !step.check.accepted() && !step.candidate;
        run.steps.push_back(std::move(step));
        progress.setValue(static_cast<int>((i + 1) * 100 / paths.size()));
        if (ends)
            break;
    }
    return run;
}

ChoiceRequest ImportQuestion(const std::string& file, const ImportCandidate& candidate, const std::string& name,
                             const ImportOptions& options, const std::string& folder) {
    // Uses the same format choice as the import, worked out from the candidate's source info.
    const ImportFormat format = ChooseImportFormat(options, candidate.source).format;
    std::string after = ImportFormatText(format);
    if (options.loudnessTarget)
        after += "、音量 " + DecibelText(*options.loudnessTarget, "LUFS") + "（ピーク " +
                 DecibelText(options.peakCeiling, "dBTP") + " まで）";
    else
        after += "、音量はそのまま";
    if (options.trim)
        after += "、前後の無音を切り詰め";
    ChoiceRequest request;
    request.text = "「" + file + "」はこのままでは登録できません。\n" + candidate.reason +
                   "\n\n変換して登録できます。\n変換後：" + after + "\n保存先：" + folder;
    request.title = GetMsg(msg::kTitleConfirm);
    request.icon = MessageIcon::Question;
    request.buttons = {kConvertButton, kSkipButton, kConvertAllButton};
    request.dismissed = kSkip;
    request.editLabel = "名前：";
    request.editText = name;
    return request;
}

// Pairs each named step with its path. Skipped steps and files registered as they are have empty
// names and are left out; names must be as long as steps.
std::vector<ImportItem> RegistrationImportPlan::items() const {
    std::vector<ImportItem> list;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!names[i].empty())
            list.push_back({steps[i].check.path, names[i]});
    return list;
}

// taken is a copy, so names added here do not reach the caller.
RegistrationImportPlan AskImportQuestions(ImportInspectionRun run, TakenNames taken, const ImportOptions& options,
                                          const std::string& folder, UserDialogs& dialogs) {
    RegistrationImportPlan plan;
    plan.steps = std::move(run.steps);
    plan.names.assign(plan.steps.size(), {});
    plan.complete = run.complete;
    // The files registered as they are come into the list under their own names.
    for (const RegistrationStep& step : plan.steps)
        if (step.check.accepted())
            taken.add(step.check.name);
    // After a Convert All answer, every later candidate is converted under its proposed name
    // without asking.
    bool all = false;
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const RegistrationStep& step = plan.steps[i];
        if (!step.candidate)
            continue;
        std::string name = ProposeImportName(step.check.path, taken);
        std::string shown = name;
        bool convert = all;
        // Asks again until the name passes or the user picks anything other than a convert button;
        // a refused name is shown again exactly as typed.
        while (!convert) {
            const ChoiceAnswer answer =
                dialogs.askChoice(ImportQuestion(step.check.name, *step.candidate, shown, options, folder));
            if (answer.button != kConvert && answer.button != kConvertAll)
                break;
            const std::string typed = NormaliseImportName(trimmed(answer.editText));
            // The unchanged proposal is accepted without the check.
            if (typed != name) {
                if (const CheckResult refusal = CheckImportName(typed, taken)) {
                    ShowRefusal(dialogs, *refusal);
                    shown = answer.editText;
                    continue;
                }
                name = typed;
            }
            // all is set only by an answer whose name has passed.
            all = answer.button == kConvertAll;
            convert = true;
        }
        if (!convert)
            continue;
        // Adding the chosen name keeps later proposals and checks in the batch from reusing it.
        taken.add(name);
        plan.names[i] = name;
    }
    return plan;
}

// Walks the steps in order and matches batch results one by one to the named candidates, in the
// order items() lists them.
ChecksToRegister ChecksAfterImport(const RegistrationImportPlan& plan, const ImportBatchResult& batch,
                                   bool stereoAllowed, UserDialogs& dialogs) {
    ChecksToRegister out;
    out.complete = plan.complete;
    std::size_t next = 0;
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const RegistrationStep& step = plan.steps[i];
        if (!step.candidate) {
            out.checks.push_back(step.check);
            continue;
        }
        if (plan.names[i].empty())
            continue;  // skipped
        // Running out of results or reaching a stopped import ends the list and marks it
        // incomplete; no later steps are added.
        if (next >= batch.results.size() || batch.results[next].status == ImportStatus::Stopped) {
            out.complete = false;
            break;
        }
        const ImportResult& result = batch.results[next++];
        // A failed import is shown and skipped, and the remaining steps still go on.
        if (!result.imported()) {
            ShowRefusal(dialogs, Refusal{result.failure, msg::kTitleError, MessageIcon::Error, {}, -1, -1});
            continue;
        }
        // The written file is checked for registration again, like any other file.
        out.checks.push_back(CheckWaveForRegistration(result.output, stereoAllowed));
    }
    return out;
}

}  // namespace vexa
