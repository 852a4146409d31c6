#pragma once
// What the editor asks when a file holds more sheets than single-sheet mode
// shows (sheets 2 … 8 holding anything): on loading, whether to switch to
// multi-sheet mode; before the Control File is written in single-sheet mode,
// whether to drop those sheets. Nothing is dropped without a question.
#include "core/config/Configuration.h"
#include "core/model/Project.h"
#include "core/ui/UserDialogs.h"

#include <string>

namespace vexa {

// Asked after `loaded` was read from `file` in single-sheet mode, when it holds
// more sheets: true (Yes) to switch to multi-sheet mode and show them all;
// false (No) to show sheet 1 and keep the others aside. Not asked (false) for
// a file of one sheet or in multi-sheet mode.
bool AskSwitchToMultiSheet(UserDialogs& dialogs, const std::string& file, const Project& loaded,
                           const Settings& settings);

// Before the Control File is written: true to go on. In single-sheet mode a
// Project whose sheets 2 … 8 hold anything asks first (Yes writes sheet 1
// alone, No writes nothing).
bool ConfirmDroppingSheets(UserDialogs& dialogs, const Project& project, const Settings& settings);

}  // namespace vexa
