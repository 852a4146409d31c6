/*
 * Keeps the old and new Sound Table and Sound Present flag, together with the SheetEdit of lines
 * that the new table changes.
 */
#include "core/document/SoundTableEdit.h"

#include "core/model/Project.h"

namespace vexa {

SoundTableEdit::SoundTableEdit(const Project& project, std::vector<SoundEntry> sounds, bool present,
                               std::unique_ptr<SheetEdit> lines)
    : beforeSounds_(project.sounds),
      afterSounds_(std::move(sounds)),
      beforePresent_(project.soundPresent),
      afterPresent_(present),
      lines_(std::move(lines)) {}

void SoundTableEdit::redo(Project& project) {
    project.sounds = afterSounds_;
    project.soundPresent = afterPresent_;
    lines_->redo(project);
}

void SoundTableEdit::undo(Project& project) {
    lines_->undo(project);
    project.sounds = beforeSounds_;
    project.soundPresent = beforePresent_;
}

ChangedParts SoundTableEdit::changed() const {
    ChangedParts parts = lines_->changed();
    // The Sound Table is always reported, even when only lines changed.
    parts.addSounds();
    return parts;
}

bool SoundTableEdit::isEmpty() const {
    // Empty only when the table, the flag and every line are unchanged.
    return beforeSounds_ == afterSounds_ && beforePresent_ == afterPresent_ && lines_->isEmpty();
}

}  // namespace vexa
