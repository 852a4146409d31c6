#pragma once
// The one rule for texts in the JSON that `vexa` and its helpers print. File
// names and paths are bytes, not always UTF-8, and JSON carries only UTF-8:
//
// - A text that is UTF-8 is written as it is.
// - A text that is not is written escaped: each backslash doubled, each byte
//   that does not belong to a UTF-8 character as the four characters \xHH
//   (upper-case hex); the UTF-8 characters around them stay as they are.
//   Beside it, in the same object, the member "KEY_escaped": true says so.
//   For an array of texts one flag covers the array: every text of it is
//   then escaped.
//
// So "\xff.WAV" on a card is printed as "file": "\\xFF.WAV" with
// "file_escaped": true, and a reader gets the bytes back by reading \\ as one
// backslash and \xHH as the byte HH in the members so flagged. Nothing is
// lost, and a name that only looks like an escape ("\xFF.WAV" written with a
// real backslash, which is UTF-8) carries no flag and means itself.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vexa::cli {

// UTF-8 as JSON takes it: no overlong forms, surrogates or values beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// `bytes` in the escaped form above (always UTF-8).
std::string EscapedText(std::string_view bytes);

// The key of the flag beside the member `key`.
std::string EscapedFlagKey(std::string_view key);

// `value` as nlohmann-json's dump(2) prints it, with the rule applied to every
// member of every object (texts, and arrays of texts, at any depth). Never
// throws for a text; the top level is an object or an array of objects.
std::string DumpJson(nlohmann::ordered_json value);

}  // namespace vexa::cli
