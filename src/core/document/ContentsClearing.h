#pragma once
// The clearing of the editing contents that a new sheet mode or Line Count
// asks for (the settings window's OK after 2072): the sheets, the Card
// Information and the Sound Present flag cleared, the Pattern Times back to
// their defaults — one step that undo takes back whole, the settings' sheet
// mode and Line Count with it.
#include "core/config/Configuration.h"
#include "core/document/Command.h"
#include "core/model/Project.h"

namespace vexa {

class ContentsClearing final : public Command {
public:
    // `before`/`after`: the Project and the settings on either side.
    ContentsClearing(Project before, Project after, const Settings& settingsBefore, const Settings& settingsAfter);

    void redo(Project& project) override { project = after_; }
    void undo(Project& project) override { project = before_; }
    std::string text() const override { return "設定の変更による内容の消去"; }
    bool changesSettings() const override { return true; }
    void redoSettings(Settings& settings) const override { apply(settings, afterMode_, afterLines_); }
    void undoSettings(Settings& settings) const override { apply(settings, beforeMode_, beforeLines_); }

private:
    static void apply(Settings& settings, std::int16_t mode, std::int16_t lines) {
        settings.addFunction1 = mode;
        settings.maxLine = lines;
    }

    Project before_;
    Project after_;
    std::int16_t beforeMode_, afterMode_;
    std::int16_t beforeLines_, afterLines_;
};

}  // namespace vexa
