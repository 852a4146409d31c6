// カード確認 from the main window, a card named by its folder, and a card
// made FAT16 from the card panel, with a scripted disk service.
#include "FakeVolumeService.h"
#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "TmpfsMount.h"
#include "core/cardcheck/RemovableVolumes.h"
#include "gui/app/FrmMain.h"
#include "gui/card/CardMediaPanel.h"
#include "gui/card/FrmCardCheck.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vexa::gui {
namespace {

namespace fs = std::filesystem;

struct CheckDesk {
    test::TempDir temp;
    test::ScriptedDialogs dialogs;
    // Members are built in declaration order, so document exists before frm is given it in the
    // initializer list.
    Document document;
    FrmMain frm;
    test::FakeVolumeService service;
    // Stays null when the action opened no window; each test asserts on it before touching the
    // panel.
    FrmCardCheck* w = nullptr;
    CardMediaPanel* panel = nullptr;

    CheckDesk() : document(Configuration{}), frm(ProgramPaths::forFolder(test::programFolder()), document, &dialogs) {
        fs::create_directories(temp / "card");
        // The project is edited as a copy and handed back whole through replaceProject.
        Project project = document.project();
        project.sounds[0].fileName = "A.WAV";
        project.soundPresent = true;
        document.replaceProject(project);
        // running marks the scripted disk service as available to the panel.
        service.running = true;
        Volume card;
        card.device = "/dev/sdz1";
        card.label = "old";
        // 64u << 20 is 67,108,864 bytes, which the format question later shows as "64.0 MB".
        card.sizeBytes = 64u << 20;
        card.idType = "vfat";
        card.idVersion = "FAT32";
        card.removable = true;
        card.mountPoints = {(temp / "card").string()};
        // The second card copies the first and changes only device, size and mount point, so
        // label, type, version and the removable flag are shared.
        Volume large = card;
        large.device = "/dev/sdy1";
        // Large enough that the format test expects a refusal and no question for it; its mount
        // folder is never created on disk, only reported by the service.
        large.sizeBytes = 7'948'206'080;
        large.mountPoints = {(temp / "large").string()};
        service.list = {card, large};
        // The scripted service reports this mount point for a freshly formatted card, which the
        // format test then expects to see chosen.
        service.formatting.mountPoint = (temp / "formatted").string();
        frm.show();
        frm.cardCheckAction()->trigger();
        w = frm.cardCheckWindow();
        // Returning early leaves panel null as well, so nothing below runs against a missing
        // window.
        if (!w)
            return;
        panel = w->cardPanel();
        // The service is set before findCards so the card list that follows comes from the
        // scripted volumes.
        panel->setVolumeService(&service);
        panel->findCards();
    }

    // A failed ASSERT here returns only from run, not from the calling test. Checking the count
    // first covers a job that ended inside click, before wait could start listening.
    void run(QPushButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QSignalSpy ended(panel, &CardMediaPanel::jobEnded);
        button->click();
        ASSERT_TRUE(ended.count() == 1 || ended.wait(10000));
    }
    // Picks the entry whose text starts with the mount point; if several match the last wins, and
    // if none match the current choice is left as it was.
    void choose(const std::string& mountPoint) {
        for (int i = 0; i < panel->cmbCard()->count(); ++i)
            if (panel->cmbCard()->itemText(i).startsWith(QString::fromStdString(mountPoint)))
                panel->cmbCard()->setCurrentIndex(i);
    }
    std::string chosen() const { return panel->cmbCard()->currentText().toStdString(); }
    // Column 0 of the first finding row holds its severity; an empty list gives an empty string.
    std::string firstSeverity() const {
        const QTreeWidgetItem* item = panel->lstFindings()->topLevelItem(0);
        return item ? item->text(0).toStdString() : std::string();
    }
};

TEST(CardCheckWindow, ChecksACardAgainstTheLoadedProjectWithoutACardFolder) {
    CheckDesk d;
    ASSERT_NE(d.w, nullptr);
    EXPECT_EQ(d.w->parentWidget(), &d.frm);
    // The main window stays disabled for as long as the check window is open.
    EXPECT_FALSE(d.frm.isEnabled());
    // No write button is shown here, since this window has no created card set to write.
    EXPECT_FALSE(d.panel->cmdWrite()->isVisibleTo(d.panel));
    ASSERT_EQ(d.panel->cmbCard()->count(), 2);
    d.choose((d.temp / "card").string());

    d.run(d.panel->cmdCheck());  // an empty card holds none of the Project's files
    EXPECT_EQ(d.firstSeverity(), "エラー");
    // A clean result is shown with a green style sheet, so its absence means the check did not
    // pass.
    EXPECT_FALSE(d.panel->lblResult()->styleSheet().contains("green"));

    d.w->cmdClose()->click();
    EXPECT_TRUE(d.frm.isEnabled());
    // Closing schedules deletion; processing the posted DeferredDelete events is what lets the
    // main window's pointer read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(d.frm.cardCheckWindow(), nullptr);
}

TEST(CardCheckWindow, AFolderIsACardOnlyWhenItIsAMountPoint) {
    CheckDesk d;
    ASSERT_NE(d.w, nullptr);
    d.service.list.clear();  // a reader the service does not report
    d.panel->findCards();
    EXPECT_TRUE(d.panel->lblNoCard()->isVisibleTo(d.panel));
    ASSERT_TRUE(d.panel->cmdChooseFolder()->isEnabled());

    // This folder exists but is not a mount point, so choosing it adds no card and the message
    // names it.
    const fs::path plain = d.temp / "card";
    d.dialogs.folderAnswers.push_back(plain.string());
    d.panel->cmdChooseFolder()->click();
    EXPECT_EQ(d.panel->cmbCard()->count(), 0);
    ASSERT_FALSE(d.dialogs.shown.empty());
    EXPECT_NE(d.dialogs.shown.back().text.find("「" + plain.string() + "」はカード"), std::string::npos)
        << d.dialogs.shown.back().text;

    const fs::path mounted = d.temp / "mounted";
    fs::create_directories(mounted);
    // A real tmpfs mount makes the folder a mount point; when mounting is not possible the rest is
    // skipped with the helper's reason.
    test::TmpfsMount card(mounted, "size=1m");
    if (!card.mounted())
        GTEST_SKIP() << card.reason();
    d.dialogs.folderAnswers.push_back(mounted.string());
    d.panel->cmdChooseFolder()->click();
    ASSERT_EQ(d.panel->cmbCard()->count(), 1);
    EXPECT_TRUE(d.chosen().starts_with(mounted.string())) << d.chosen();
    EXPECT_FALSE(d.panel->lblNoCard()->isVisibleTo(d.panel));
    EXPECT_FALSE(d.panel->cmdFormat()->isEnabled());  // not a removable card
    d.run(d.panel->cmdCheck());
    EXPECT_EQ(d.firstSeverity(), "エラー");
    d.panel->findCards();  // looking again keeps it
    EXPECT_EQ(d.panel->cmbCard()->count(), 1);
}

TEST(CardCheckWindow, ARemovableCardIsMadeFat16AfterTwoQuestionsAndListedAgain) {
    CheckDesk d;
    ASSERT_NE(d.w, nullptr);
    d.choose((d.temp / "large").string());
    d.panel->cmdFormat()->click();  // larger than FAT16 allows: said, nothing asked
    EXPECT_TRUE(d.dialogs.choices.empty());
    EXPECT_NE(d.dialogs.shown.back().text.find("FAT16 にできる大きさ"), std::string::npos);

    d.choose((d.temp / "card").string());
    // Answers the choice with its first option and a lowercase label; the confirmation that
    // follows shows it uppercased as SHOP.
    d.dialogs.choiceAnswers.push_back({0, "shop"});
    // No at the second question must leave the card unformatted.
    d.dialogs.answers.push_back(MessageAnswer::No);
    d.panel->cmdFormat()->click();
    ASSERT_EQ(d.dialogs.choices.size(), 1u);
    // The first question names the device, size, current label, and type with version.
    for (const char* part : {"/dev/sdz1", "64.0 MB", "old", "vfat FAT32"})
        EXPECT_NE(d.dialogs.choices[0].text.find(part), std::string::npos) << part;
    // The label box starts with the card's current label in upper case.
    EXPECT_EQ(d.dialogs.choices[0].editText, "OLD");
    EXPECT_NE(d.dialogs.shown.back().text.find("ラベル SHOP"), std::string::npos);
    EXPECT_TRUE(d.service.formatted.empty());  // No at the second question

    d.dialogs.choiceAnswers.push_back({0, "shop"});
    d.dialogs.answers.push_back(MessageAnswer::Yes);
    d.run(d.panel->cmdFormat());
    // The scripted service records each format as device and label.
    EXPECT_EQ(d.service.formatted, std::vector<std::string>{"/dev/sdz1 SHOP"});
    EXPECT_EQ(d.dialogs.shown.back().icon, MessageIcon::Information);
    EXPECT_NE(d.dialogs.shown.back().text.find((d.temp / "formatted").string()), std::string::npos);
    EXPECT_TRUE(d.chosen().starts_with((d.temp / "formatted").string())) << d.chosen();
    // After formatting, the panel lists the card again and chooses the new mount point, now shown
    // as FAT16.
    EXPECT_NE(d.chosen().find("FAT16"), std::string::npos) << d.chosen();
}

}  // namespace
}  // namespace vexa::gui
