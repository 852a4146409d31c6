/*
 * Checks each user information text against the 40-byte limit, with the same check the card
 * information's entries use, and tells whether a name is one of its boxes.
 */
#include "core/settings/UserInformationEntries.h"

#include "core/card/CardEntryCheck.h"
#include "core/config/MessageNumbers.h"

#include <algorithm>

namespace vexa {

bool IsUserInformationField(std::string_view field) {
    return std::find(kUserInformationFields.begin(), kUserInformationFields.end(), field) !=
           kUserInformationFields.end();
}

CheckResult CheckUserInformation(const UserInformation& user) {
    // Values are checked in order, and index i names the box in kUserInformationFields. The first
    // text that is too long is the one reported.
    for (std::size_t i = 0; i < user.values.size(); ++i)
        if (CheckResult refusal =
                CheckTextLength(user.values[i], kUserInformationBytes, msg::kTooLong20, kUserInformationFields[i]))
            return refusal;
    return {};
}

}  // namespace vexa
