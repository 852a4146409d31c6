#pragma once
// Control data creation as the windows and commands run it: the file work
// (CreateCardFiles), then the Card Folder read back from the folder as the
// user will find it (the names, sizes and contents of the set, against the
// Control File's bytes and the sources, as VerifyCard checks a set). A file
// system that lost or changed a file in the swap fails the creation, naming
// the files, instead of completing it.
#include "core/card/CardCreation.h"

namespace vexa {

CardCreationResult CreateCard(const CardJob& job, Progress& progress, SwapMethod method = SwapMethod::Exchange);

}  // namespace vexa
