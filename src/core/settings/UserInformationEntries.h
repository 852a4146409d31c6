#pragma once
// The User Information as the settings window edits it: one box per text, in
// the order of kUserInformationKeys, each held to the length of the card
// information's texts (40 CP932 bytes, 全角20文字) and allowed to be empty.
#include "core/config/Configuration.h"
#include "core/ui/Refusal.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vexa {

inline constexpr std::array<const char*, kUserInformationKeys.size()> kUserInformationFields = {
    "TxtCompany", "TxtAttribute", "TxtName", "TxtYubin", "TxtAddress", "TxtTel",
    "TxtFax",     "TxtBusiness",  "TxtMail", "TxtUrl",   "TxtInsDate"};

inline constexpr std::size_t kUserInformationBytes = 40;

// True for the name of one of the boxes.
bool IsUserInformationField(std::string_view field);

// The first text that is too long, as the card information's entry check
// refuses it, pointed at its box; empty when every text fits.
CheckResult CheckUserInformation(const UserInformation& user);

}  // namespace vexa
