// Writing a card set to a card's top folder as one transaction: the new set
// replaces exactly the old one (one Control File and the files it names) once
// it is all there, other files stay, anything that would make the old set
// unclear is refused before the card is touched, and a failure or a kill at
// any step ends — after the next run has settled it — with the card holding
// exactly its old set or exactly the new one, nothing else left behind.
#include "../card/CardCreationFixture.h"
#include "FatImageMount.h"
#include "TmpfsMount.h"
#include "WaveFileBytes.h"
#include "core/cardcheck/CardCreationReadBack.h"
#include "core/cardcheck/CardLock.h"
#include "core/cardcheck/CardSetWrite.h"
#include "core/cardcheck/CardVerification.h"
#include "core/files/FileFaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Contents = std::map<std::string, std::string>;

// Each test starts with a project of two sounds, CHIME.WAV and OPEN.WAV, and an empty card folder
// under the temporary folder. OPEN.WAV is also in the old set, so the write replaces it by name.
class CardSetWriteTest : public CardCreationFixture {
protected:
    CardSetWriteTest() {
        addSound("CHIME.WAV", pcmWave(1, 22050, 16, 3000));
        addSound("OPEN.WAV", pcmWave(1, 22050, 16, 200000));
        fs::create_directories(card);
    }
    // Clears injected file faults even when an assertion ends a test early, so that they never
    // reach later tests.
    ~CardSetWriteTest() override { ClearFileFaults(); }

    // The Card Folder built here is the source that the write copies from. A failed ASSERT in this
    // helper returns only from the helper.
    void makeCardFolder() {
        NoProgress progress;
        ASSERT_TRUE(CreateCard(job(), progress).completed());
    }

    // Empties the card (which may be a mount point) and puts an old set on it:
    // OLD.vxa naming OLD1.WAV and OPEN.WAV, and a file of the user's.
    void putOldSet() {
        // Only the entries are removed, not the folder itself, because the card may be a mount
        // point that has to stay.
        clearCard();
        Project old = project;
        old.card.cardName = "OLD";
        // The old OPEN.WAV gets other bytes than the new source, so a file that was replaced can
        // be told from one that was kept.
        writeBytes(card / "OLD1.WAV", pcmWave(1, 22050, 16, 100));
        writeBytes(card / "OPEN.WAV", pcmWave(1, 22050, 16, 50));
        // The old set shares the name OPEN.WAV with the new set and has OLD1.WAV, which the new
        // set lacks, so a write has to both replace files and remove them.
        old.sounds[0].fileName = "OLD1.WAV";
        ASSERT_TRUE(WriteControlFile(old, settings, card / "OLD.vxa"));
        // No Control File names MINE.TXT, so every write must leave it where it is.
        writeBytes(card / "MINE.TXT", "the installer's notes");
    }

    void clearCard() {
        for (const auto& entry : fs::directory_iterator(card))
            fs::remove_all(entry.path());
    }

    // Tests that need another target or source change a copy of this job.
    CardSetWriteJob writeJob() const { return {cardFolder, card, job().project, settings, {}}; }

    CardSetWriteResult write(const CardSetWriteJob& request) {
        NoProgress progress;
        return WriteCardSet(request, progress);
    }
    CardSetWriteResult write() { return write(writeJob()); }

    CardFindings verify() {
        NoProgress progress;
        return VerifyCard({card, job().project, {}, settings, std::nullopt}, progress).findings;
    }

    // This is the card after a good write: the new Control File, both sounds byte-equal to their
    // sources, and the user's file. OLD.vxa and OLD1.WAV are gone.
    Contents newCard() const {
        return {{"SHOP.vxa", controlFileBytes()},
                {"CHIME.WAV", readBytes(sources / "CHIME.WAV")},
                {"OPEN.WAV", readBytes(sources / "OPEN.WAV")},
                {"MINE.TXT", "the installer's notes"}};
    }

    // Writes in a child halted at its `step`-th call of `call` and killed
    // there; false when the write made fewer such calls and ended.
    bool killAt(FileCall call, int step) {
        // The job is built before forking, so the child only injects the fault and writes.
        const CardSetWriteJob request = writeJob();
        const pid_t child = ::fork();
        if (child == 0) {
            // At the chosen call the fault stops the child instead of failing it. The parent then
            // sees it halted mid-write and kills it there, much like pulling the card.
            InjectFileFault(call, kStopProcessFault, step);
            NoProgress progress;
            ::_exit(WriteCardSet(request, progress).written() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, WUNTRACED);
        // WUNTRACED makes waitpid also return for a stopped child. An exit instead means the write
        // ended before that call, and such a write must have succeeded.
        if (!WIFSTOPPED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted write failed";
            return false;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // The killed child is reaped before the card is looked at, so no write is still going on.
        return true;
    }

    // Every rename and every removal of the write, failed and killed there.
    void interruptEveryStep() {
        // For each kind of call, step counts up from 0 until killAt finds that the write finished
        // before reaching it.
        for (const FileCall call : {FileCall::Rename, FileCall::Remove}) {
            int kills = 0;
            for (int step = 0;; ++step) {
                SCOPED_TRACE((call == FileCall::Rename ? "rename " : "removal ") + std::to_string(step));
                // First the call is failed with EIO. A failed write must leave the old card
                // exactly and report it untouched. A write that still reports success must leave
                // the new set, and only removals may leave something for SettleCard to report.
                putOldSet();
                const Contents old = folderContents(card);

                InjectFileFault(call, EIO, step);
                const CardSetWriteResult failed = write();
                ClearFileFaults();
                if (!failed.written()) {
                    EXPECT_EQ(folderContents(card), old) << failed.problem;
                    EXPECT_TRUE(failed.cardUntouched);
                    EXPECT_EQ(failed.cardState, "カードの古いセットはそのままです。");
                } else {
                    EXPECT_TRUE(SettleCard(card).text.empty() || call == FileCall::Remove);
                    EXPECT_EQ(folderContents(card), newCard());
                }

                // Then the same step is killed in a child. After SettleCard has run, the card must
                // be exactly the old set or exactly the new one, never a mix.
                putOldSet();
                if (!killAt(call, step))
                    break;
                ++kills;
                const CardSettling settled = SettleCard(card);  // as vexa verify, the panel or the editor's start
                EXPECT_FALSE(settled.problem) << settled.text;
                const Contents now = folderContents(card);
                EXPECT_TRUE(now == old || now == newCard()) << "a mixed card: " << ::testing::PrintToString(now);
            }
            // At least three kills per kind of call shows that the loop reached well into the
            // write and did not end at its first call.
            EXPECT_GE(kills, 3) << "the write should have been cut at several steps";
        }
    }

    fs::path card = temp / "card";
};

// Only OLD.vxa and OLD1.WAV are reported as removed, in that order. OPEN.WAV is not listed,
// because the new file of that name takes its place.
TEST_F(CardSetWriteTest, TheNewSetReplacesTheOldOneAndOtherFilesStay) {
    makeCardFolder();
    putOldSet();
    const CardSetWriteResult result = write();
    ASSERT_TRUE(result.written()) << result.problem;
    EXPECT_THAT(result.removed, ElementsAre("OLD.vxa", "OLD1.WAV"));
    EXPECT_EQ(folderContents(card), newCard());
    // what is left to say: the user's file, which stays
    const std::string findings = FindingsText(verify());
    EXPECT_THAT(findings, Not(HasSubstr("エラー"))) << findings;
    EXPECT_THAT(findings, HasSubstr("警告: " + (card / "MINE.TXT").string()));
}

// The old set is still taken from OLD.vxa's names. A damaged OLD1.WAV is removed all the same, and
// a missing OPEN.WAV does not stop the write.
TEST_F(CardSetWriteTest, AnOldSetWithADamagedOrMissingSoundIsStillReplacedWhole) {
    makeCardFolder();
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        putOldSet();
        if (missing)
            fs::remove(card / "OPEN.WAV");
        writeBytes(card / "OLD1.WAV", "RIFF but no WAVE at all");
        const CardSetWriteResult result = write();
        ASSERT_TRUE(result.written()) << result.problem;
        EXPECT_THAT(result.removed, ElementsAre("OLD.vxa", "OLD1.WAV"));
        EXPECT_EQ(folderContents(card), newCard());
    }
}

// Each case adds one condition on top of the old set. The write must refuse with a problem that
// names the file or quotes the text, say the old set is unchanged, and leave the folder exactly as
// before.
TEST_F(CardSetWriteTest, WhatWouldMakeTheOldSetUnclearIsRefusedBeforeTheCardIsTouched) {
    makeCardFolder();
    struct Case {
        const char* what;
        std::function<void(CardSetWriteJob&)> arrange;
        std::string named;
    };
    const std::vector<Case> cases{
        {"a second Control File (another project's folder)",
         [&](CardSetWriteJob&) { writeBytes(card / "OTHER.vxa", "another project"); }, "OTHER.vxa"},
        {"the source Control File inside the target",
         [&](CardSetWriteJob& request) {
             // This points the source Control File at the card's own old Control File.
             request.sourceFile = card / "OLD.vxa";
         },
         (card / "OLD.vxa").string()},
        {"the Card Folder inside the target", [&](CardSetWriteJob& request) { request.card = cards; },
         cardFolder.string()},
        {"a folder where a new file goes", [&](CardSetWriteJob&) { fs::create_directories(card / "CHIME.WAV"); },
         (card / "CHIME.WAV").string()},
        {"a link where a new file goes",
         [&](CardSetWriteJob&) { fs::create_symlink(sources / "CHIME.WAV", card / "chime.wav"); },
         (card / "chime.wav").string()},
        {"one name twice on the card in two cases",
         [&](CardSetWriteJob&) { writeBytes(card / "open.wav", "the user's"); }, "open.wav"},
        {"a name of the set the device cannot read",
         [&](CardSetWriteJob& request) { request.project.sounds[1].fileName = "OPEN.OLD.WAV"; },
         "「OPEN.OLD.WAV」はカードで使えないファイル名です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putOldSet();
        CardSetWriteJob request = writeJob();
        c.arrange(request);
        const Contents before = folderContents(card);
        const CardSetWriteResult result = write(request);
        ASSERT_FALSE(result.written());
        EXPECT_THAT(result.problem, HasSubstr(c.named));
        EXPECT_EQ(result.cardState, "カードの古いセットはそのままです。");
        EXPECT_EQ(folderContents(card), before);
    }
}

// CHIME.WAV and chime.wav would be one file on a card that folds case. A second source file is put
// in the Card Folder first, so the only fault left is the clash of names.
TEST_F(CardSetWriteTest, NamesOfTheSetThatDifferOnlyInCaseAreRefused) {
    makeCardFolder();
    writeBytes(cardFolder / "chime.wav", "another chime");
    CardSetWriteJob request = writeJob();
    SoundEntry twin = request.project.sounds[0];
    twin.fileName = "chime.wav";
    request.project.sounds.push_back(twin);
    putOldSet();
    const Contents before = folderContents(card);
    const CardSetWriteResult result = write(request);
    ASSERT_FALSE(result.written());
    EXPECT_THAT(result.problem, HasSubstr("「CHIME.WAV」と「chime.wav」は大文字と小文字だけが違う"));
    EXPECT_EQ(folderContents(card), before);
}

// The Create call counted 1 fails on OPEN.WAV and the one counted 2 on SHOP.vxa. Either way the
// card must match before, so nothing the write had already created is left over.
TEST_F(CardSetWriteTest, AFailureLeavesTheOldSetAndNoTemporaries) {
    makeCardFolder();
    putOldSet();
    const auto before = folderContents(card);
    struct Case {
        FileCall call;
        int after;
        const char* names;
    };
    for (const Case& c : {Case{FileCall::Create, 1, "OPEN.WAV"}, Case{FileCall::Create, 2, "SHOP.vxa"}}) {
        InjectFileFault(c.call, ENOSPC, c.after);
        const CardSetWriteResult result = write();
        ClearFileFaults();
        ASSERT_FALSE(result.written());
        EXPECT_THAT(result.problem, HasSubstr((card / c.names).string()));
        EXPECT_EQ(folderContents(card), before);
    }
}

TEST_F(CardSetWriteTest, AFailedOrKilledWriteEndsWithTheOldSetOrTheNewAtEveryStep) {
    makeCardFolder();
    interruptEveryStep();
}

// After the kills the image is remounted. The card must show the same files, so the settled state
// is what the image really holds and not just what the mount had cached.
TEST_F(CardSetWriteTest, OnAFat16CardAKilledWriteEndsWithTheOldSetOrTheNewAtEveryStep) {
    makeCardFolder();
    FatImageMount mount(temp / "card.img", card);
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason();
    interruptEveryStep();
    const Contents settled = folderContents(card);
    ASSERT_TRUE(mount.remount()) << mount.reason();
    EXPECT_EQ(folderContents(card), settled) << "what the card showed is what the image holds";
}

TEST_F(CardSetWriteTest, TwoWritersAtOnceNeverInterleave) {
    makeCardFolder();
    // A second project, in a Card Folder of its own, with other sounds.
    Project other = project;
    other.card.cardName = "BAR";
    other.card.folder = "BAR";
    writeBytes(sources / "BELL.WAV", pcmWave(1, 22050, 16, 7000));
    other.sounds[0].fileName = "BELL.WAV";
    other.sounds[0].sourcePath = (sources / "BELL.WAV").string();
    const CardCheck otherCheck = CheckCardCreation(other, settings);
    ASSERT_EQ(otherCheck.outcome, CardCheckOutcome::Ready);
    NoProgress progress;
    ASSERT_TRUE(CreateCard(*otherCheck.job, progress).completed());
    // The second job writes the BAR project's set from its own Card Folder to the same card.
    const CardSetWriteJob jobs[] = {writeJob(), {cards / "BAR", card, otherCheck.job->project, settings, {}}};

    // Each job first runs alone over the old set to record the card it produces. These are the
    // only two outcomes a round may end with.
    Contents sets[2];
    for (int i = 0; i < 2; ++i) {
        putOldSet();
        ASSERT_TRUE(write(jobs[i]).written());
        sets[i] = folderContents(card);
    }
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        putOldSet();
        // Both children block reading the pipe. Once every write end is closed (each child's and
        // the parent's), both reads return end-of-file together.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            if (children[i] == 0) {
                char byte = 0;
                ::close(go[1]);
                (void)!::read(go[0], &byte, 1);
                NoProgress quiet;
                // The exit code is 0 when written, 3 when refused because another write holds the
                // card, and 1 for any other outcome.
                const CardSetWriteResult result = WriteCardSet(jobs[i], quiet);
                ::_exit(result.written() ? 0 : result.problem.find("別の書き込み") != std::string::npos ? 3 : 1);
            }
        }
        ::close(go[0]);
        ::close(go[1]);  // both start together
        int codes[2];
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            ::waitpid(children[i], &status, 0);
            // A child ended by a signal counts as -1, which the next check rejects.
            codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            EXPECT_TRUE(codes[i] == 0 || codes[i] == 3) << "writer " << i << " ended with " << codes[i];
        }
        const Contents now = folderContents(card);
        EXPECT_TRUE(now == sets[0] || now == sets[1]) << "a mixed card: " << ::testing::PrintToString(now);
        // the last writer to say it wrote is the one the card holds
        EXPECT_TRUE((codes[0] == 0 && now == sets[0]) || (codes[1] == 0 && now == sets[1]));
    }
}

TEST_F(CardSetWriteTest, AnyOldAndNewSetsEndOldOrNewWhereverTheWriteIsCut) {
    // Random old and new sets over a few names (some in other letter cases),
    // each write killed at a random rename or removal.
    const std::vector<std::string> pool{"A.WAV", "B.WAV", "C.WAV", "D.WAV", "E.WAV"};
    // A fixed seed makes every round the same from run to run.
    std::mt19937 random(20261212);
    // Each pool name is taken with chance one half while fewer than size are picked, in pool
    // order. An empty pick gets one random name, so no set is empty.
    const auto pick = [&](int size) {
        std::vector<std::string> names;
        for (const std::string& name : pool)
            if (random() % 2 == 0 && static_cast<int>(names.size()) < size)
                names.push_back(name);
        if (names.empty())
            names.push_back(pool[random() % pool.size()]);
        return names;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The project is reset to a single empty entry with soundPresent false before the picked
        // sounds are added.
        project.sounds.assign(1, SoundEntry{});
        project.soundPresent = false;
        for (const std::string& name : pick(4))
            addSound(name, pcmWave(1, 22050, 16, 1000 + static_cast<std::uint32_t>(random() % 5000)));
        fs::remove_all(cardFolder);
        makeCardFolder();

        clearCard();
        Project old = project;
        // Half the time the old card name is SHOP, so the old Control File shares its file name
        // with the new one.
        old.card.cardName = random() % 2 == 0 ? "SHOP" : "OLD";
        old.sounds.assign(1, SoundEntry{});
        std::vector<std::string> oldNames = pick(4);
        for (std::size_t i = 0; i < oldNames.size(); ++i) {
            std::string name = oldNames[i];
            // One old name in three is written in lower case, so the old and new sets can name one
            // file in two cases.
            if (random() % 3 == 0)
                std::transform(name.begin(), name.end(), name.begin(), ::tolower);  // the card folds case
            writeBytes(card / name, pcmWave(1, 22050, 16, 50 + static_cast<std::uint32_t>(i)));
            SoundEntry entry;
            entry.fileName = name;
            if (i == 0)
                old.sounds[0] = entry;
            else
                old.sounds.push_back(entry);
        }
        old.soundPresent = true;
        ASSERT_TRUE(WriteControlFile(old, settings, card / ControlFileName(old.card.cardName)));
        writeBytes(card / "MINE.TXT", "the installer's notes");
        const Contents oldCard = folderContents(card);
        // The old card is kept both as a contents map for comparing and as a copied folder for
        // putting back.
        const fs::path saved = temp / "saved";
        fs::remove_all(saved);
        fs::copy(card, saved, fs::copy_options::recursive);

        // An uninterrupted write records the new card. The saved old card is then copied back, so
        // the killed run starts from the same state.
        ASSERT_TRUE(write().written());
        const Contents newSet = folderContents(card);
        clearCard();
        fs::copy(saved, card, fs::copy_options::recursive);

        const FileCall call = random() % 3 == 0 ? FileCall::Remove : FileCall::Rename;
        // The kill lands on one of the first eight calls of the chosen kind. If the write finished
        // before that call, the card already holds the new set and there is nothing to settle.
        if (killAt(call, static_cast<int>(random() % 8))) {
            EXPECT_FALSE(SettleCard(card).problem);
        }
        const Contents now = folderContents(card);
        EXPECT_TRUE(now == oldCard || now == newSet) << "a mixed card: " << ::testing::PrintToString(now);
    }
}

// The card is a 200k tmpfs that already holds a 150000-byte file. The write must refuse with a
// message about the old files it would replace, and leave the card unchanged.
TEST_F(CardSetWriteTest, TooLittleRoomIsRefusedBeforeAnythingIsWritten) {
    TmpfsMount mount(card, "size=200k");
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason();
    makeCardFolder();
    writeBytes(card / "OPEN.WAV", std::string(150000, 'x'));
    const auto before = folderContents(card);
    const CardSetWriteResult result = write();
    ASSERT_FALSE(result.written());
    EXPECT_THAT(result.problem, HasSubstr("置き換える古いファイル"));
    EXPECT_EQ(folderContents(card), before);
}

TEST_F(CardSetWriteTest, OnAFat16CardTheSetReadsBackAfterRemounting) {
    makeCardFolder();
    FatImageMount mount(temp / "card.img", card);
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason();
    putOldSet();
    const CardSetWriteResult first = write();
    ASSERT_TRUE(first.written()) << first.problem;
    // The second write goes over its own set, so every name of the new set is already on the card.
    const CardSetWriteResult again = write();  // over its own set, on a file system that renames files only
    ASSERT_TRUE(again.written()) << again.problem;
    ASSERT_TRUE(mount.remount()) << mount.reason();
    const CardFindings findings = verify();
    EXPECT_THAT(FindingsText(findings), Not(HasSubstr("エラー"))) << FindingsText(findings);
    EXPECT_THAT(FindingsText(findings), HasSubstr("MINE.TXT"));
    EXPECT_FALSE(fs::exists(card / "OLD.vxa"));
}

// While a Check lock is held, the write is refused as busy and no check runs. Once the block ends
// and the lock is released, the write and the check both pass, and complete() holds.
TEST_F(CardSetWriteTest, WriteAndCheckHoldsTheCardAndSaysCompleteOnlyWhenTheCheckPasses) {
    makeCardFolder();
    putOldSet();
    NoProgress progress;
    {
        const CardLock other = LockCard(card, CardLockKind::Check);  // a check going on
        ASSERT_TRUE(other.locked());
        const CardWriteAndCheck busy = WriteAndCheckCard(writeJob(), nullptr, progress);
        EXPECT_FALSE(busy.write.written());
        EXPECT_THAT(busy.write.problem, HasSubstr("別の書き込みか確認"));
        EXPECT_FALSE(busy.check.has_value());
    }
    const CardWriteAndCheck done = WriteAndCheckCard(writeJob(), nullptr, progress);
    ASSERT_TRUE(done.write.written()) << done.write.problem;
    ASSERT_TRUE(done.check.has_value());
    EXPECT_TRUE(done.complete()) << FindingsText(done.check->findings);
}

}  // namespace
}  // namespace vexa::test
