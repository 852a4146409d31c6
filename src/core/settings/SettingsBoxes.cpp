/*
 * Maps the settings window's box names to where their text lives and to the tab that shows them. A
 * pattern box picks the LED or buzzer times by its output, one pattern by its index, and that
 * pattern's on or off text. TabOfField tests the card path first, then the user information, then
 * the pattern boxes, and falls back to the Seigyo tab.
 */
#include "core/settings/SettingsBoxes.h"

#include "core/settings/UserInformationEntries.h"

namespace vexa {
namespace {

// A template, so one body serves both the const and the non-const PatternText below.
template <typename Times>
auto& textOf(Times& times, const PatternBox& box) {
    auto& pattern = (box.output == PatternOutput::Led ? times.led : times.buzzer)[static_cast<std::size_t>(box.pattern)];
    return box.on ? pattern.on : pattern.off;
}

}  // namespace

std::string& PatternText(PatternTimes& times, const PatternBox& box) { return textOf(times, box); }

const std::string& PatternText(const PatternTimes& times, const PatternBox& box) { return textOf(times, box); }

SettingsTab TabOfField(std::string_view field) {
    if (field == kCardPathField)
        return SettingsTab::Data;
    if (IsUserInformationField(field))
        return SettingsTab::User;
    for (const PatternBox& box : kPatternBoxes)
        if (field == box.name)
            return box.output == PatternOutput::Led ? SettingsTab::Led : SettingsTab::Buzzer;
    return SettingsTab::Seigyo;
}

}  // namespace vexa
