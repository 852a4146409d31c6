/*
 * Asks the two Yes/No questions about sheets beyond the first in single-sheet mode: one when a
 * file is loaded, one before writing. Both take their sheet list from SheetsBeyondTheFirst at the
 * settings' line count and name the sheets through SheetListText.
 */
#include "core/app/SheetModeQuestions.h"

#include "core/config/Messages.h"
#include "core/model/SheetUse.h"

namespace vexa {
namespace {

bool askedYes(UserDialogs& dialogs, std::string text) {
    // Any answer other than Yes, such as a closed dialog, counts as No.
    return dialogs.showMessage({std::move(text), GetMsg(msg::kTitleConfirm), MessageIcon::Question,
                                MessageButtons::YesNo}) == MessageAnswer::Yes;
}

}  // namespace

bool AskSwitchToMultiSheet(UserDialogs& dialogs, const std::string& file, const Project& loaded,
                           const Settings& settings) {
    // Multi-sheet mode already shows every sheet, so there is nothing to ask.
    if (settings.multiSheet())
        return false;
    const std::vector<int> sheets = SheetsBeyondTheFirst(loaded, settings.lineCount());
    if (sheets.empty())
        return false;
    return askedYes(dialogs, "「" + file + "」にはシート1のほかに " + SheetListText(loaded, sheets) +
                                 " があります。\n画面B（マルチシート）に切り替えて、すべてのシートを表示しますか？\n\n"
                                 "「いいえ」のときはシート1だけを表示します。ほかのシートは残しておき、"
                                 "コントロールデータ作成でなくなるときはもう一度確かめます。");
}

bool ConfirmDroppingSheets(UserDialogs& dialogs, const Project& project, const Settings& settings) {
    // Returns true without asking when nothing would be lost. Otherwise only an explicit Yes lets
    // single-sheet writing drop the other sheets.
    if (settings.multiSheet())
        return true;
    const std::vector<int> sheets = SheetsBeyondTheFirst(project, settings.lineCount());
    if (sheets.empty())
        return true;
    return askedYes(dialogs, SheetListText(project, sheets) +
                                 " は画面A（シングルシート）ではコントロールファイルに書き込まれず、失われます。\n"
                                 "シート1だけで作成しますか？\n\n"
                                 "残すときは「いいえ」を選び、設定で画面B（マルチシート）に切り替えてください。");
}

}  // namespace vexa
