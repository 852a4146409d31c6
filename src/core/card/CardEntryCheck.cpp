/*
 * Checks the card description entries one rule at a time, in the order of kCardEntryRules, and
 * returns the first refusal, pointed at the box that broke its rule. checkRule picks its tests by
 * the rule's kind: a capacity only needs a chosen list position. Every other entry is tested in
 * turn for being empty, for wide characters (card name only), for its CP932 byte length, and then
 * for its kind's own test: a plain folder name, the forbidden file-name characters, or a date.
 */
#include "core/card/CardEntryCheck.h"

#include "core/card/CardDate.h"
#include "core/card/CardFolderName.h"
#include "core/config/Messages.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextRules.h"

namespace vexa {
namespace {

// The forbidden file-name characters in the order the message lists them.
constexpr const char* kForbiddenCharacters[] = {"-", "(", ")", "[", "]", "<", ">", "\\", "/", "|", "*", "?", ":"};

// A length or date refusal is followed by a line asking the user to check.
Refusal withCheckLine(int message, const char* field) {
    return Refusal::warning(message, "\n" + GetMsg(msg::kCheckPlease)).at(field);
}

// The capacity box gives its list position as text; text that does not parse, or that parses to a
// negative number such as "-1", counts as not chosen.
bool cardSizeChosen(const std::string& text) {
    const auto position = numfmt::parseNumber(text);
    return position && *position >= 0;
}

// An empty entry whose rule has missing == 0 passes without its length or kind being tested: an
// empty TxtCardType passes, while an empty TxtTitle is refused with kModelMissing.
CheckResult checkRule(const EntryRule& rule, const std::string& text) {
    if (rule.kind == EntryRuleKind::CardSize)
        return cardSizeChosen(text) ? CheckResult{} : Refusal::warning(rule.missing).at(rule.field);
    if (text.empty())
        return rule.missing != 0 ? Refusal::warning(rule.missing).at(rule.field) : CheckResult{};
    if (rule.kind == EntryRuleKind::CardName && HasWideChar(text))
        return Refusal::warning(msg::kWideCharRefused).at(rule.field);
    // A maxBytes of 0 skips the length test; the Folder, capacity and Date rows all use 0.
    if (rule.maxBytes != 0)
        if (CheckResult refusal = CheckTextLength(text, rule.maxBytes, rule.tooLong, rule.field))
            return refusal;
    if (rule.kind == EntryRuleKind::Folder) {
        const NameFault fault = PlainNameFault(text);
        if (fault == NameFault::None)
            return {};
        // The refusal keeps kFolderMissing and the box, but its text is replaced by the reason for
        // the fault and the check line.
        Refusal refusal = Refusal::warning(msg::kFolderMissing).at(rule.field);
        refusal.text = FolderNameRefusalText(fault) + "\n" + GetMsg(msg::kCheckPlease);
        return refusal;
    }
    // A card name that fails IsValidFileName or holds a control character is answered with the
    // list of forbidden characters.
    if (rule.kind == EntryRuleKind::CardName && (!IsValidFileName(text) || HasControlCharacter(text))) {
        Refusal refusal = Refusal::warning(msg::kForbiddenCharsHead).at(rule.field);
        refusal.text = ForbiddenCharactersText();
        return refusal;
    }
    if (rule.kind == EntryRuleKind::Date && !ParseCardDate(text))
        return withCheckLine(msg::kDateInvalid, rule.field);
    return {};
}

}  // namespace

// The limit is in bytes, not characters: with maxBytes 40, a 40-byte title passes and a 41-byte
// title is refused.
CheckResult CheckTextLength(const std::string& text, std::size_t maxBytes, int tooLong, const char* field) {
    if (ByteLength(text) > maxBytes)
        return withCheckLine(tooLong, field);
    return {};
}

// card.*rule.value reads the member that the row points at; the loop stops at the first refusal,
// so only one box is ever pointed at.
CheckResult CheckCardEntries(const CardInformation& card) {
    for (const EntryRule& rule : kCardEntryRules)
        if (CheckResult refusal = checkRule(rule, card.*rule.value))
            return refusal;
    return {};
}

// The comma goes only between items, giving "\"-\",\"(\",…,\":\"" between the head and tail
// messages.
std::string ForbiddenCharactersText() {
    std::string list;
    for (const char* character : kForbiddenCharacters) {
        if (!list.empty())
            list += ",";
        list += std::string("\"") + character + "\"";
    }
    return GetMsg(msg::kForbiddenCharsHead) + list + GetMsg(msg::kForbiddenCharsTail);
}

}  // namespace vexa
