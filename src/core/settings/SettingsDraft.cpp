/*
 * Moves values between the stored configuration and the settings window's draft. The draft is
 * taken when the window opens. It is compared with the opening values to decide whether OK clears
 * the editing contents. On OK it is written back, with its box texts trimmed.
 */
#include "core/settings/SettingsDraft.h"

#include "core/settings/SettingsBoxes.h"
#include "core/text/NumberFormat.h"

namespace vexa {
// Only spaces and tabs are trimmed. "  a b\t" gives "a b", and a text of blanks only gives "".
std::string TrimmedBoxText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

SettingsDraft SettingsDraftOnOpening(const Configuration& configuration, const Project& project) {
    const Settings& s = configuration.settings;
    return {s.maxLine, s.cardPath, project.patterns, s.addFunction1, s.addFunction2, configuration.user};
}

std::optional<std::int16_t> ModelLineCount(const ModelEntry& model) { return numfmt::toInt16(model.lines); }

// A later match replaces an earlier one, so among duplicates the last one wins. With no match,
// index 0 is shown. An entry whose line count is not a number never matches.
int ModelIndexFor(const std::vector<ModelEntry>& models, int lineCount) {
    if (models.empty())
        return -1;
    int found = 0;
    for (std::size_t i = 0; i < models.size(); ++i)
        if (ModelLineCount(models[i]) == lineCount)
            found = static_cast<int>(i);
    return found;
}

bool ClearsEditingContents(const SettingsDraft& opening, const SettingsDraft& draft) {
    // A nullopt draft Line Count never counts as a change, because OK then keeps MaxLine.
    const bool lineCountChanged = draft.lineCount && draft.lineCount != opening.lineCount;
    return lineCountChanged || draft.addFunction1 != opening.addFunction1;
}

// The configuration is taken by value and only the draft's fields are replaced, so every other
// setting passes through unchanged.
Configuration ConfigurationAfterOk(Configuration configuration, const SettingsDraft& draft) {
    Settings& s = configuration.settings;
    s.cardPath = TrimmedBoxText(draft.cardPath);
    if (draft.lineCount)
        s.maxLine = *draft.lineCount;
    s.addFunction1 = draft.addFunction1;
    s.addFunction2 = draft.addFunction2;
    configuration.user = draft.user;
    return configuration;
}

// Each text named in kPatternBoxes is trimmed in place through the writable PatternText.
PatternTimes PatternTimesAfterOk(const SettingsDraft& draft) {
    PatternTimes times = draft.patterns;
    for (const PatternBox& box : kPatternBoxes)
        PatternText(times, box) = TrimmedBoxText(PatternText(times, box));
    return times;
}

}  // namespace vexa
