/*
 * Stores the Projects from either side of the clearing and, from each Settings, only addFunction1
 * and maxLine, the two values that undo and redo write back.
 */
#include "core/document/ContentsClearing.h"

namespace vexa {

ContentsClearing::ContentsClearing(Project before, Project after, const Settings& settingsBefore,
                                   const Settings& settingsAfter)
    : before_(std::move(before)),
      after_(std::move(after)),
      beforeMode_(settingsBefore.addFunction1),
      afterMode_(settingsAfter.addFunction1),
      beforeLines_(settingsBefore.maxLine),
      afterLines_(settingsAfter.maxLine) {}

}  // namespace vexa
