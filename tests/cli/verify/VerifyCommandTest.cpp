// vexa verify: a card made by vexa card is clean; damage is printed naming
// the file, as lines or JSON, with exit 1; a usage error exits 2.
#include "TestPaths.h"
#include "core/card/WorkFolder.h"
#include "core/cardcheck/CardLock.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Copies the sample sources into a temp folder and makes a card from SAMPLE.vxa with vexa card;
// the tests read it in cards/SAMPLE. Every test starts from that freshly made card.
class VerifyCommand : public ::testing::Test {
protected:
    VerifyCommand() {
        fs::create_directories(cards);
        fs::copy(VEXA_SAMPLE_DIR, sources);
        const CommandResult made = runVexa({"card", (sources / "SAMPLE.vxa").string(), "--card-path", cards.string(),
                                            "--home", programFolder().string()});
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }

    // Runs verify on the card folder; extra arguments such as --against or --json go after the
    // fixed ones.
    CommandResult verify(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"verify", cardFolder.string(), "--home", programFolder().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runVexa(args);
    }

    TempDir temp;
    fs::path sources = temp / "src";
    fs::path cards = temp / "cards";
    fs::path cardFolder = cards / "SAMPLE";
};

TEST_F(VerifyCommand, AFreshCardIsCleanAgainstItsFileAndOnItsOwn) {
    // The card is checked both ways: against the source Control File, and with only the card's own
    // contents.
    for (const auto& extra : {std::vector<std::string>{"--against", (sources / "SAMPLE.vxa").string()},
                              std::vector<std::string>{}}) {
        const CommandResult result = verify(extra);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_THAT(result.out, HasSubstr("問題はありません：" + cardFolder.string()));
    }
}

TEST_F(VerifyCommand, DamageIsNamedAndExitsOne) {
    std::string bytes = readBytes(cardFolder / "OPEN.WAV");
    // Flipping one bit of the middle byte keeps the size but changes the content, which the check
    // against the source reports as an error. The extra file NOTES.TXT only draws a warning, so
    // the counts are one of each.
    bytes[bytes.size() / 2] ^= 0x40;
    writeBytes(cardFolder / "OPEN.WAV", bytes);
    writeBytes(cardFolder / "NOTES.TXT", "mine");

    const CommandResult lines = verify({"--against", (sources / "SAMPLE.vxa").string()});
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_THAT(lines.out, HasSubstr("エラー: " + (cardFolder / "OPEN.WAV").string() + ": 内容が元のファイル"));
    EXPECT_THAT(lines.out, HasSubstr("警告: " + (cardFolder / "NOTES.TXT").string()));
    EXPECT_THAT(lines.out, HasSubstr("エラー 1 件、警告 1 件"));

    const CommandResult json = verify({"--against", (sources / "SAMPLE.vxa").string(), "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_FALSE(parsed["clean"].get<bool>());
    bool named = false;
    // The findings are searched rather than indexed, so neither their order nor the NOTES.TXT
    // warning beside them matters.
    for (const auto& finding : parsed["findings"])
        named |= finding["severity"] == "error" && finding["file"] == (cardFolder / "OPEN.WAV").string();
    EXPECT_TRUE(named) << json.out;
}

// A WAVE file whose sound data runs past its end (a copy broken off, or a
// header claiming more than there is) is damaged: inspection refuses it and
// the card check, against its own Control File, says so naming it.
TEST_F(VerifyCommand, AWaveCutShortIsDamagedInInspectionAndTheCheck) {
    const std::string whole = readBytes(cardFolder / "OPEN.WAV");
    // Keeps the first 2048 bytes and rewrites the four-byte size that follows the "data" tag, so
    // the chunk claims far more than the bytes that remain.
    const auto claimingTooMuch = [&] {
        std::string bytes = whole.substr(0, 2048);
        const std::size_t data = bytes.find("data");
        for (int i = 0; i < 4; ++i)
            bytes[data + 4 + static_cast<std::size_t>(i)] = "\xF0\xFF\xFF\xFF"[i];
        return bytes;
    };
    // One file simply ends early; the other has a data size larger than the bytes present. Both
    // must be caught the same way.
    const std::pair<const char*, std::string> cases[] = {{"truncated to 100 bytes", whole.substr(0, 100)},
                                                         {"claiming 0xFFFFFFF0 bytes", claimingTooMuch()}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeBytes(cardFolder / "OPEN.WAV", bytes);
        const CommandResult inspected =
            runVexa({"inspect", (cardFolder / "OPEN.WAV").string(), "--home", programFolder().string()});
        EXPECT_EQ(inspected.exitCode, 1);
        EXPECT_THAT(inspected.err, HasSubstr("「OPEN.WAV」 WAVEファイルが途中で切れています"));
        // verify() without --against: the card's own Control File is enough to find the damage.
        const CommandResult checked = verify();
        EXPECT_EQ(checked.exitCode, 1);
        EXPECT_THAT(checked.out, HasSubstr("OPEN.WAV"));
        EXPECT_THAT(checked.out, HasSubstr("途中で切れています"));
        EXPECT_THAT(checked.out, ::testing::Not(HasSubstr("問題はありません")));
    }
}

TEST_F(VerifyCommand, UsageErrorsExitTwo) {
    // A missing card folder argument, or one that does not exist, is a usage error with exit 2,
    // unlike damage, which gives exit 1.
    EXPECT_EQ(runVexa({"verify"}).exitCode, 2);
    EXPECT_EQ(runVexa({"verify", (temp / "nothing").string()}).exitCode, 2);
}

// What a write cut short left is settled before the card is read; a write
// going on now is not read half-way.
TEST_F(VerifyCommand, AnInterruptedWriteIsSettledFirstAndAWriteGoingOnIsNotRead) {
    // A work folder of the kind a write cut short leaves, holding a file never moved into place.
    // verify removes it, says so on stderr and still finds the card clean.
    const fs::path leftover = cardFolder / CardSetWorkFolderName(::getpid(), "abcdef");
    fs::create_directories(leftover);
    writeBytes(leftover / "OPEN.WAV", "a new file never put in place");
    const CommandResult settled = verify();
    EXPECT_EQ(settled.exitCode, 0) << settled.out << settled.err;
    EXPECT_THAT(settled.err, HasSubstr("前回中断されたカードへの書き込みを片付けました"));
    EXPECT_FALSE(fs::exists(leftover));

    // While this Write lock is held, verify refuses with exit 1 instead of reading the card. The
    // lock stays held until writer leaves scope at the end of the test.
    const CardLock writer = LockCard(cardFolder, CardLockKind::Write);
    ASSERT_TRUE(writer.locked());
    const CommandResult busy = verify();
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_THAT(busy.err, HasSubstr("別の書き込みか確認が進んでいます"));
    EXPECT_THAT(busy.out, ::testing::Not(HasSubstr("問題はありません")));
}

}  // namespace
}  // namespace vexa::test
