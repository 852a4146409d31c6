// Creating a card on disk: exactly the new set ends up in the Card Folder, and
// every failure leaves the old Card Folder byte for byte as it was.
#include "CardCreationFixture.h"
#include "../wavetools/RecordingProgress.h"
#include "ScriptedDialogs.h"
#include "TmpfsMount.h"
#include "core/cardcheck/CardCreationReadBack.h"
#include "core/card/WorkFolder.h"
#include "core/config/Messages.h"
#include "core/files/FileFaults.h"
#include "core/controlfile/ControlFileReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Contents = std::map<std::string, std::string>;

// Builds each expected caption through GetMsg, the same message lookup the progress captions come
// from, so the expectations follow the message table instead of copying its text.
std::string caption(int message, const std::string& extra = {}) { return GetMsg(message, extra); }

// An alias of the fixture that groups these tests under one name; CardCreationFailure derives from
// it to add a shared failure check.
class CardCreation : public CardCreationFixture {};

TEST_F(CardCreation, GathersTheControlFileAndEverySoundInTheCardFolder) {
    addSound("B.WAV", "second sound, first in the table");
    addSound("A.WAV", "first by name");
    RecordingProgress progress;

    const CardCreationResult result = CreateCard(job(), progress);

    // ASSERT, not EXPECT: if the creation failed, the folder and progress checks below would only
    // repeat the failure, so the test stops and shows result.problem.
    ASSERT_TRUE(result.completed()) << result.problem;
    // folderContents maps relative paths to bytes, with folders keyed by a trailing slash and
    // empty contents, so one comparison checks both the names and the bytes of the whole card data
    // folder.
    EXPECT_EQ(folderContents(cards), (Contents{{"SHOP/", ""},
                                               {"SHOP/SHOP.vxa", controlFileBytes()},
                                               {"SHOP/A.WAV", "first by name"},
                                               {"SHOP/B.WAV", "second sound, first in the table"}}));
    // (2 sounds + 1) × 2 steps, shown in percent.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
    // Copies run A.WAV, B.WAV, then SHOP.vxa, so A is copied before B even though B was added to
    // the table first. The Control File is written before any sound and copied last.
    EXPECT_EQ(progress.captions,
              (std::vector<std::string>{caption(msg::kCardInitialising), caption(msg::kCardWritingControl, "SHOP.vxa"),
                                        caption(msg::kCardCopying, "A.WAV"), caption(msg::kCardCopying, "B.WAV"),
                                        caption(msg::kCardCopying, "SHOP.vxa")}));
}

// With soundPresent false, the registered A.WAV is left out, and only the Control File's two steps
// remain.
TEST_F(CardCreation, WithoutSoundsTheBarRunsToTwoStepsAndOnlyTheControlFileIsWritten) {
    addSound("A.WAV", "registered, but the Sound Present flag is off");
    project.soundPresent = false;
    RecordingProgress progress;

    ASSERT_TRUE(CreateCard(job(), progress).completed());

    // Two steps of 50 percent each give 0, 50 and 100.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(folderContents(cards), (Contents{{"SHOP/", ""}, {"SHOP/SHOP.vxa", controlFileBytes()}}));
}

TEST_F(CardCreation, ReplacesTheOldFilesAndKeepsSubFoldersWhicheverWayTheFolderIsSwapped) {
    // Each method gets a fresh old card, so the second pass starts from the same state as the
    // first rather than from the first pass's result.
    for (const SwapMethod method : {SwapMethod::Exchange, SwapMethod::FileByFile}) {
        SCOPED_TRACE(method == SwapMethod::Exchange ? "exchange" : "file by file");
        fs::remove_all(cardFolder);
        makeOldCard();
        // The mode 0750 differs from a default folder mode, so the check after the creation shows
        // that the swap keeps the Card Folder's own permissions.
        fs::permissions(cardFolder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        // After the reset only A.WAV is in the new set. The expected contents show that old files
        // outside the set are gone while the keep sub-folder and its file stay.
        project.resetSoundTable();
        addSound("A.WAV", "new sound");
        NoProgress progress;

        ASSERT_TRUE(CreateCard(job(), progress, method).completed());

        EXPECT_EQ(folderContents(cards), (Contents{{"SHOP/", ""},
                                                   {"SHOP/SHOP.vxa", controlFileBytes()},
                                                   {"SHOP/A.WAV", "new sound"},
                                                   {"SHOP/keep/", ""},
                                                   {"SHOP/keep/notes.txt", "the installer's notes"}}));
        // Masking with perms::all drops the set-id and sticky bits before comparing with 0750.
        EXPECT_EQ(fs::status(cardFolder).permissions() & fs::perms::all,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
}

TEST_F(CardCreation, ACardFolderThatIsALinkIsRefusedAndLeftAlone) {
    fs::create_directories(temp / "elsewhere");
    writeBytes(temp / "elsewhere" / "OLD.WAV", "old");
    // The Card Folder path itself is a symbolic link to a folder outside the card data folder.
    fs::create_directory_symlink(temp / "elsewhere", cardFolder);
    NoProgress progress;

    const CardCreationResult result = CreateCard(job(), progress);

    EXPECT_EQ(result.outcome, CardCreationResult::Outcome::Failed);
    EXPECT_THAT(result.problem, HasSubstr("「" + cardFolder.string() + "」はフォルダーへのシンボリックリンクです"));
    // The link is still a link and its target's file is unchanged, so the creation neither
    // followed it nor removed it.
    EXPECT_TRUE(fs::is_symlink(cardFolder));
    EXPECT_EQ(folderContents(temp / "elsewhere"), (Contents{{"OLD.WAV", "old"}}));
}

struct FailureCase {
    const char* what;
    // Runs after the new sounds and the optional old card exist, so it can break either the
    // sources or the Card Folder.
    std::function<void(CardCreationFixture&)> arrange;
    std::string problemPart;  // the reason, besides the file's name
    std::string namedFile;    // relative to the test's folder
};

class CardCreationFailure : public CardCreation {
public:
    // The snapshot is taken after arrange, so the broken state, such as the read-only folder or
    // the folder named A.WAV, is the baseline that must survive.
    void expectFailureLeavesOldCard(const FailureCase& c, bool withOldCard) {
        project.resetSoundTable();
        addSound("A.WAV", "new sound A");
        addSound("B.WAV", "new sound B");
        if (withOldCard)
            makeOldCard();
        c.arrange(*this);
        const Contents before = folderContents(cards);
        RecordingProgress progress;

        const CardCreationResult result = CreateCard(job(), progress);
        // Faults are cleared at once, so an injected fault that did not fire cannot hit
        // folderContents or the next case.
        ClearFileFaults();
        // Restores write access after the read-only case, so the comparison and the next case's
        // remove_all can work in the folder.
        if (fs::exists(cardFolder))
            fs::permissions(cardFolder, fs::perms::owner_all);

        EXPECT_EQ(result.outcome, CardCreationResult::Outcome::Failed);
        EXPECT_THAT(result.problem, HasSubstr(c.problemPart));
        // The problem must name the file by its full path under the test's folder.
        EXPECT_THAT(result.problem, HasSubstr((temp / c.namedFile).string()));
        EXPECT_EQ(folderContents(cards), before);  // no new file, no leftover work folder
    }
};

// Runs every case twice, once over an old card and once with no Card Folder yet.
TEST_F(CardCreationFailure, EachFaultStopsWithItsReasonAndLeavesTheCardFolderAsItWas) {
    const FailureCase cases[] = {
        {"a WAVE source is missing", [](CardCreationFixture& f) { fs::remove(f.sources / "B.WAV"); },
         "ファイルが見つかりません", "src/B.WAV"},
        {"a WAVE source is a folder",
         [](CardCreationFixture& f) {
             // A folder takes the source file's name, so the source exists but is not a file.
             fs::remove(f.sources / "A.WAV");
             fs::create_directory(f.sources / "A.WAV");
         },
         "フォルダーで、ファイルではありません", "src/A.WAV"},
        {"the Card Folder is read-only",
         [](CardCreationFixture& f) {
             fs::create_directories(f.cardFolder);
             // Owner read and execute only, mode 0500, so the folder can be listed but not
             // written.
             fs::permissions(f.cardFolder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "読み取り専用", "cards/SHOP"},
        {"a sub-folder has the name of a card file",
         [](CardCreationFixture& f) { fs::create_directories(f.cardFolder / "A.WAV"); }, "同じ名前のフォルダー",
         "cards/SHOP/A.WAV"},
        {"the disk fills while the files are gathered",
         [](CardCreationFixture&) { InjectFileFault(FileCall::Write, ENOSPC); }, "空き容量が足りません",
         "cards/SHOP/SHOP.vxa"},
        {"the Control File cannot be created", [](CardCreationFixture&) { InjectFileFault(FileCall::Create, EIO); },
         "エラー番号 5", "cards/SHOP/SHOP.vxa"},
        {"the swap's first rename fails", [](CardCreationFixture&) { InjectFileFault(FileCall::Rename, EIO); },
         "エラー番号 5", "cards/SHOP"},
        {"the swap record cannot be flushed", [](CardCreationFixture&) { InjectFileFault(FileCall::Sync, EIO); },
         "", "cards/SHOP"},
    };
    for (const bool withOldCard : {true, false}) {
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withOldCard ? ", old card present" : ", no old card"));
            // expectFailureLeavesOldCard does not clean up, so each case starts from empty cards
            // and sources folders.
            fs::remove_all(cards);
            fs::remove_all(sources);
            fs::create_directories(cards);
            fs::create_directories(sources);
            if (!withOldCard && std::string(c.what) == "the swap record cannot be flushed")
                continue;  // a new Card Folder is renamed into place without a record
            expectFailureLeavesOldCard(c, withOldCard);
        }
    }
}

TEST_F(CardCreation, ASoundNameTheCardCannotUseIsRefusedBeforeAnythingIsWritten) {
    addSound("A.WAV", "a sound");
    // The name is refused at once; the unchanged folder shows that no other file was written
    // either.
    addSound("OPEN.OLD.WAV", "a name a Control File made elsewhere may hold");
    makeOldCard();
    const Contents before = folderContents(cards);
    NoProgress progress;

    const CardCreationResult result = CreateCard(job(), progress);

    EXPECT_EQ(result.outcome, CardCreationResult::Outcome::Failed);
    EXPECT_THAT(result.problem, HasSubstr("「OPEN.OLD.WAV」はカードで使えないファイル名です"));
    EXPECT_EQ(folderContents(cards), before);
}

TEST_F(CardCreation, AStopRequestLeavesTheOldCard) {
    addSound("A.WAV", "new sound A");
    makeOldCard();
    const Contents before = folderContents(cards);
    RecordingProgress progress;
    // Stops once two progress values are recorded: the starting 0 and the Control File's step.
    progress.stopWhen = [](const RecordingProgress& p) { return p.values.size() >= 2; };  // after the Control File

    // A stop request gives Stopped, an outcome distinct from Failed, and still leaves the old
    // card.
    EXPECT_EQ(CreateCard(job(), progress).outcome, CardCreationResult::Outcome::Stopped);
    EXPECT_EQ(folderContents(cards), before);
}

TEST_F(CardCreation, TooLittleSpaceIsRefusedBeforeAnythingIsCopied) {
    // A 256 KiB tmpfs over the card data folder; the test is skipped where mounting is not
    // possible.
    TmpfsMount small(cards, "size=256k");
    if (!small.mounted())
        GTEST_SKIP() << small.reason();
    makeOldCard();
    // The work folder of a creation still running (its process lives) takes room too.
    const std::string running = WorkFolderName("SHOP", ::getppid(), "Xy12ab");
    fs::create_directories(cards / running);
    // A 512 KiB sound is larger than the whole 256 KiB file system.
    addSound("BIG.WAV", std::string(512 * 1024, 'x'));
    const Contents before = folderContents(cards);
    RecordingProgress progress;

    const CardCreationResult result = CreateCard(job(), progress);

    EXPECT_EQ(result.outcome, CardCreationResult::Outcome::Failed);
    EXPECT_THAT(result.problem, HasSubstr("「" + cardFolder.string() + "」の空き容量が足りません"));
    // The refusal also names the work folder of the running creation, because it holds some of the
    // room.
    EXPECT_THAT(result.problem, HasSubstr("作業フォルダ「" + (cards / running).string() + "」が残っています"));
    // Only the starting caption was shown, so the space check came before the Control File was
    // written.
    EXPECT_EQ(progress.captions, std::vector<std::string>{caption(msg::kCardInitialising)});  // nothing gathered
    EXPECT_EQ(folderContents(cards), before);
}

TEST_F(CardCreation, AFileSystemThatFillsHalfWayLeavesTheOldCard) {
    // Bytes enough for the check, but inodes for only part of the new set:
    // the root, the old card (folder, 3 entries), the work folder, the Control
    // File and one sound.
    TmpfsMount small(cards, "size=4m,nr_inodes=8");
    if (!small.mounted())
        GTEST_SKIP() << small.reason();
    makeOldCard();
    for (const char* name : {"A.WAV", "B.WAV", "C.WAV"})
        addSound(name, std::string(64 * 1024, name[0]));
    const Contents before = folderContents(cards);
    RecordingProgress progress;

    const CardCreationResult result = CreateCard(job(), progress);

    EXPECT_EQ(result.outcome, CardCreationResult::Outcome::Failed);
    EXPECT_THAT(result.problem, HasSubstr("空き容量が足りません"));
    EXPECT_GE(progress.lastValue(), 1) << "the failure should come after part of the set was gathered";
    EXPECT_EQ(folderContents(cards), before);
}

TEST_F(CardCreation, TheCardsControlFileLoadsBackAsTheSameProject) {
    // VEXA_SAMPLE_DIR must be defined for the build; the sample Control File and its four sounds
    // are copied into sources.
    for (const char* name : {"SAMPLE.vxa", "CHIME.WAV", "OPEN.WAV", "CLOSE.WAV", "NOTICE.WAV"})
        fs::copy_file(fs::path(VEXA_SAMPLE_DIR) / name, sources / name);
    settings.maxLine = 95;
    settings.addFunction1 = 1;  // the sample has two sheets
    ScriptedDialogs dialogs;
    ASSERT_TRUE(LoadKtrFile(sources / "SAMPLE.vxa", project, settings));
    // Folder and card name SHOP make the card's Control File SHOP.vxa in cardFolder.
    project.card.folder = "SHOP";
    project.card.cardName = "SHOP";
    NoProgress progress;
    ASSERT_TRUE(CreateCard(job(), progress).completed());

    Project loaded;
    ASSERT_TRUE(LoadKtrFile(cardFolder / "SHOP.vxa", loaded, settings));

    for (int s = 0; s < kSheetCount; ++s)
        EXPECT_TRUE(loaded.sheets[static_cast<std::size_t>(s)] == project.sheets[static_cast<std::size_t>(s)])
            << "sheet " << s;
    EXPECT_EQ(loaded.card, project.card);
    EXPECT_EQ(loaded.patterns, project.patterns);
    ASSERT_EQ(loaded.sounds.size(), project.sounds.size());
    for (std::size_t i = 0; i < loaded.sounds.size(); ++i) {
        SoundEntry expected = project.sounds[i];
        // Loading the card's own Control File points each sound at its copy in the Card Folder, so
        // that path is the expected sourcePath.
        expected.sourcePath = (cardFolder / expected.fileName).string();
        EXPECT_EQ(loaded.sounds[i], expected);
        // The copy's bytes must also equal the source's.
        EXPECT_EQ(readBytes(cardFolder / expected.fileName), readBytes(sources / expected.fileName));
    }
}

// Whatever the Folder, CardName and sound names hold — through the checks,
// or handed to the file work directly as a forged job — nothing outside the
// card data folder, and no other folder in it, is ever touched.
TEST_F(CardCreation, NoFolderOrNameReachesOutsideTheCardDataFolder) {
    // The list mixes parent steps, absolute paths, backslashes, a trailing slash, blanks, a
    // full-width space, and a name of an existing file and folder.
    const std::vector<std::string> hostile = {
        ".", "..", "../..", "../victim", "../../x", "/", "/tmp", "..\\..", "\\", "a/../..", "OTHER/../..", "OTHER/",
        std::string("..\0x", 4), "\n", " ", "..   ", ".\u3000", "z.txt", "SHOP/..", "",
    };
    // Pieces from which random names are assembled.
    const std::string pieces[] = {".", "..", "/", "\\", std::string(1, '\0'), " ", "A", "x", "\n", "\u3000", "-", "z.txt"};
    std::filesystem::create_directories(temp / "victim");
    std::filesystem::create_directories(cards / "OTHER");
    writeBytes(temp / "above.txt", "above");
    writeBytes(temp / "victim" / "beside.txt", "beside");  // writeBytes makes the folder
    writeBytes(cards / "z.txt", "in the card data folder");
    writeBytes(cards / "OTHER" / "y.txt", "another card");
    addSound("A.WAV", "a sound");
    const CardJob valid = job();
    // Snapshots the whole test folder except what a creation may make under cards/. z.txt and
    // OTHER stay in the snapshot as bystanders.
    const auto sentinels = [&] {
        Contents all = folderContents(temp.path());
        std::erase_if(all, [](const auto& entry) {
            return entry.first.starts_with("cards/") && !entry.first.starts_with("cards/z.txt") &&
                   !entry.first.starts_with("cards/OTHER");
        });
        return all;
    };
    const Contents before = sentinels();
    // A fixed seed makes any failing run repeat exactly.
    std::mt19937 random(20261211);
    const auto randomName = [&] {
        // About one name in three is taken whole from the hostile list.
        if (random() % 3 == 0)
            return hostile[random() % hostile.size()];
        std::string name;
        // From 0 to 5 pieces, so the empty name also occurs.
        for (auto n = random() % 6; n > 0; --n)
            name += pieces[random() % std::size(pieces)];
        return name;
    };
    for (int run = 0; run < 300; ++run) {
        CardJob forged = valid;
        forged.folderName = randomName();
        forged.cardFolder = CardFolderPath(settings.cardPath, forged.folderName);
        // ControlFileName appends ".vxa", as in "SHOP" to "SHOP.vxa", so the card name below is
        // recovered by dropping the last four characters.
        forged.controlFileName = ControlFileName(randomName());
        forged.sounds[0].fileName = randomName();
        SCOPED_TRACE(::testing::PrintToString(forged.folderName) + " " +
                     ::testing::PrintToString(forged.controlFileName) + " " +
                     ::testing::PrintToString(forged.sounds[0].fileName));
        project.card.folder = forged.folderName;
        project.card.cardName = forged.controlFileName.substr(0, forged.controlFileName.size() - 4);
        const CardCheck check = CheckCardCreation(project, settings);
        NoProgress progress;
        // The checked job runs only when the checks pass; the forged job always runs, going
        // straight to the file work.
        if (check.outcome == CardCheckOutcome::Ready)
            CreateCard(*check.job, progress);
        CreateCard(forged, progress);
        // ASSERT stops at the first run that touched anything, so the trace names the names that
        // did it.
        ASSERT_EQ(sentinels(), before);
        // Clears whatever the run made under cards, except the two bystanders, before the next
        // run.
        for (const auto& entry : std::filesystem::directory_iterator(cards))
            if (entry.path().filename() != "z.txt" && entry.path().filename() != "OTHER")
                std::filesystem::remove_all(entry.path());
    }
}

}  // namespace
}  // namespace vexa::test
