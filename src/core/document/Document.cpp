/*
 * Holds the Project, the Configuration and the UndoStack together. apply, undo and redo run
 * commands through the history, carry each step's settings change into the Configuration and then
 * tell every subscribed listener what changed. User Information is kept out of the history by
 * saving it before undo and redo and putting it back after. Listeners are keyed by increasing ids,
 * so unsubscribing removes exactly one.
 */
#include "core/document/Document.h"

#include "core/model/Project.h"

#include <vector>

namespace vexa {

Document::Document(Configuration configuration)
    : configuration_(std::move(configuration)), project_(StartingProject(configuration_)) {}

Document::Document(Configuration configuration, Project project)
    : configuration_(std::move(configuration)), project_(std::move(project)) {}

void Document::apply(std::unique_ptr<Command> command) {
    if (!command)
        return;
    // Read before the command is moved into the history.
    const int sheet = command->sheet();
    // What this command changes (a merge changes no more than that).
    const ChangedParts parts = command->changed();
    if (!history_.push(std::move(command), project_))
        return;  // nothing changed
    // (a merge that cancels out leaves no step: nothing of the settings then)
    const Command* done = history_.undoCommand();
    const bool settings = done && done->changesSettings();
    if (settings)
        done->redoSettings(configuration_.settings);
    notify({DocumentChange::Kind::Applied, sheet, settings, parts});
}

std::string Document::undoText() const {
    const Command* command = history_.undoCommand();
    return command ? command->text() : std::string();
}

std::string Document::redoText() const {
    const Command* command = history_.redoCommand();
    return command ? command->text() : std::string();
}

void Document::setUserInformation(const UserInformation& user) {
    configuration_.user = user;
    project_.user = user;
}

void Document::undo() {
    // A step holding a whole Project, such as ContentsClearing, would otherwise bring back old
    // User Information. Restoring it keeps that setting out of the history.
    const UserInformation user = project_.user;
    const Command* command = history_.undo(project_);
    project_.user = user;
    if (command) {
        command->undoSettings(configuration_.settings);
        notify({DocumentChange::Kind::Undone, command->sheet(), command->changesSettings(), command->changed()});
    }
}

void Document::redo() {
    const UserInformation user = project_.user;
    const Command* command = history_.redo(project_);
    project_.user = user;
    if (command) {
        command->redoSettings(configuration_.settings);
        notify({DocumentChange::Kind::Redone, command->sheet(), command->changesSettings(), command->changed()});
    }
}

void Document::replaceProject(Project project) {
    project_ = std::move(project);
    history_.clear();
    notify({DocumentChange::Kind::Replaced, -1, false, ChangedParts::everything()});
}

void Document::markWritten() {
    history_.setClean();
    notify({DocumentChange::Kind::Clean, -1, false, {}});
}

int Document::subscribe(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Document::unsubscribe(int id) { listeners_.erase(id); }

void Document::notify(const DocumentChange& change) {
    // A listener may subscribe or unsubscribe others while it runs.
    std::vector<Listener> current;
    current.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_)
        current.push_back(listener);
    for (const auto& listener : current)
        listener(change);
}

}  // namespace vexa
