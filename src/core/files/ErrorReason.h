#pragma once
// Why a file could not be opened or read, from the error number the system
// gave (errno), as one Japanese sentence ending with "。": the one wording of
// these errors, whichever reader or copy met them.
#include <string>

namespace vexa {

// When the error came: the opening names "開けません", a later read
// "読み込み中にエラーが起きました", for an error without a wording of its own.
enum class ReadStep { Open, Read };

std::string ReadErrorReason(int error, ReadStep step = ReadStep::Open);

}  // namespace vexa
