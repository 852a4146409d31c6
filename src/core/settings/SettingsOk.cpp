/*
 * Carries out OK of the settings window in a fixed order: the refusing checks, the question about
 * clearing, writing the Configuration File, then applying the result to the Document. The file is
 * written before the Document changes, so a failed write leaves the run's configuration as it was.
 * SwitchToMultiSheet and WriteRunningSettings follow the same write-then-apply order, for the
 * sheet mode and for settings changed by undo or redo.
 */
#include "core/settings/SettingsOk.h"

#include "core/app/EditorProject.h"
#include "core/config/ConfigurationFile.h"
#include "core/config/Messages.h"
#include "core/document/Edits.h"
#include "core/settings/SettingsBoxes.h"
#include "core/settings/SettingsChecks.h"
#include "core/settings/UserInformationEntries.h"

#include <memory>

namespace vexa {
namespace {

// A refusal never reports cleared contents.
SettingsOkResult refused(CheckResult refusal) {
    return {SettingsOkOutcome::Refused, std::move(refusal), false};
}

Refusal notWritten(const std::filesystem::path& file) {
    return {"「" + file.string() + "」に設定を書き込めません。設定は変更されていません。", msg::kTitleError,
            MessageIcon::Error, {}, -1, -1};
}

}  // namespace

CheckResult SwitchToMultiSheet(Document& document, const std::filesystem::path& configurationFile) {
    Configuration switched = document.configuration();
    // Setting AddFunction1 to 1 is this switch's whole change. Every other setting is written back
    // as it stands.
    switched.settings.addFunction1 = 1;
    if (!WriteSettings(configurationFile, switched))
        return notWritten(configurationFile);
    document.setConfiguration(std::move(switched));
    return std::nullopt;
}

CheckResult WriteRunningSettings(const Document& document, const std::filesystem::path& configurationFile) {
    if (WriteSettings(configurationFile, document.configuration()))
        return std::nullopt;
    return Refusal{"「" + configurationFile.string() + "」に設定を書き込めません。", msg::kTitleError, MessageIcon::Error,
                   {}, -1, -1};
}

SettingsOkResult RunSettingsOk(Document& document, const std::filesystem::path& configurationFile,
                               const SettingsDraft& opening, const SettingsDraft& draft, bool patternChanged,
                               UserDialogs& dialogs, const SettingsOkCalls& calls) {
    // A failing check returns at once, so later checks and any dialogs they would show are not
    // reached.
    if (CheckResult refusal = CheckPatternTimes(draft.patterns))
        return refused(std::move(refusal));
    // The card folder check may ask the user a question. This shows the card path box first, so
    // the question points at it.
    const auto showCardPath = [&] {
        if (calls.showField)
            calls.showField(kCardPathField);
    };
    if (CheckResult refusal = CheckCardDataFolder(draft.cardPath, dialogs, showCardPath))
        return refused(std::move(refusal));
    if (CheckResult refusal = CheckUserInformation(draft.user))
        return refused(std::move(refusal));
    const bool clear = ClearsEditingContents(opening, draft);
    // Answering No returns Declined with no refusal, and nothing has been written or changed.
    if (clear && !AskYesNo(dialogs, msg::kClearContentsQuestion))
        return {SettingsOkOutcome::Declined, std::nullopt, false};

    const auto busy = [&](bool on) {
        if (calls.busy)
            calls.busy(on);
    };
    busy(true);
    // The settings from before OK are kept, so the clearing step can bring back the sheet mode and
    // Line Count on undo.
    const Settings before = document.configuration().settings;
    const Configuration configuration = ConfigurationAfterOk(document.configuration(), draft);
    // The wait pointer is switched off before this early return, so it is not left on.
    if (!WriteSettings(configurationFile, configuration)) {
        busy(false);
        return refused(notWritten(configurationFile));
    }
    document.setConfiguration(configuration);
    document.setUserInformation(configuration.user);
    const PatternTimes patterns = PatternTimesAfterOk(draft);
    // Pattern Times count only when a box text changed and the trimmed result differs from the
    // Project's. Trimming alone therefore adds no undo step.
    const bool patternsDiffer = patternChanged && patterns != document.project().patterns;
    // Clearing wins over edited Pattern Times. Those edits are not applied, and the defaults set
    // by the clearing stand.
    if (clear) {
        ClearContentsForSettings(document, before);  // one step: undo brings back the contents and the mode
        if (calls.contentsCleared)
            calls.contentsCleared();
    } else if (patternsDiffer) {
        EditPatternTimes(document, patterns);
    }
    // Runs on every save, whether or not the contents were cleared.
    if (calls.refreshVoiceCell)
        calls.refreshVoiceCell();
    busy(false);
    return {SettingsOkOutcome::Saved, std::nullopt, clear};
}

}  // namespace vexa
