// The sheet mode follows the file where the file says more: no command loses
// a sheet without being told to. The shipped sample (two sheets) works with
// the default settings (single-sheet mode) in every command.
#include "FolderContents.h"
#include "TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class SheetMode : public ::testing::Test {
protected:
    SheetMode() {
        fs::copy(VEXA_SAMPLE_DIR, sources);
        // The sample with sheet 1 alone, written on purpose.
        const CommandResult one = vexa({"resave", (sources / "SAMPLE.vxa").string(), oneSheet.string(), "--single",
                                        "--drop-sheets"});
        EXPECT_EQ(one.exitCode, 0) << one.err;
    }

    CommandResult vexa(std::vector<std::string> args) {
        args.insert(args.end(), {"--home", programFolder().string()});
        return runVexa(args);
    }

    // `command` on `file` with the mode option ("" for the settings' own mode).
    CommandResult run(const std::string& command, const fs::path& file, const std::string& mode) {
        std::vector<std::string> args{command, file.string()};
        if (command == "resave")
            args.push_back((temp / "OUT.vxa").string());
        if (command == "card")
            args.insert(args.end(), {"--card-path", (temp / "cards").string(), "--make-card-path", "--replace"});
        if (command == "week")
            args.insert(args.end(), {"--month", "7"});
        if (!mode.empty())
            args.push_back(mode);
        return vexa(args);
    }

    TempDir temp;
    fs::path sources = temp / "src";
    fs::path sample = sources / "SAMPLE.vxa";
    fs::path oneSheet = sources / "ONE.vxa";
};

TEST_F(SheetMode, NoCommandDropsASheetUnlessToldTo) {
    struct Case {
        const char* command;
        bool multiSheetFile;
        const char* mode;
        int exitCode;
        const char* said;  // on stderr; "" for nothing to look for
    };
    const Case cases[] = {
        // The multi-sheet sample with the default settings is read in multi-sheet mode, and the user is told.
        {"show", true, "", 0, "マルチシートモードで読み込みました"},
        {"resave", true, "", 0, "シート2「閉店の放送」"},
        {"card", true, "", 0, "作成完了"},
        {"week", true, "", 0, "マルチシートモードで読み込みました"},
        {"timeline", true, "", 0, ""},
        // --single reads, but refuses to write what it would drop.
        {"show", true, "--single", 0, ""},
        {"resave", true, "--single", 2, "シート2「閉店の放送」 はシングルシートモードでは書き込まれず"},
        {"card", true, "--single", 2, "--drop-sheets"},
        {"week", true, "--single", 2, "週間表示はマルチシートモードで使えます"},
        {"resave", true, "--multi", 0, ""},
        {"week", true, "--multi", 0, ""},
        // A one-sheet file keeps the settings' mode and drops nothing.
        {"show", false, "", 0, ""},
        {"resave", false, "", 0, ""},
        {"card", false, "", 0, "作成完了"},
        {"week", false, "", 2, "--multi を付けるか"},
        {"week", false, "--multi", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.multiSheetFile ? " multi-sheet file " : " one-sheet file ") + c.mode);
        const CommandResult result = run(c.command, c.multiSheetFile ? sample : oneSheet, c.mode);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.said));
        if (!c.multiSheetFile) {
            EXPECT_THAT(result.err, Not(HasSubstr("マルチシートモードで読み込みました")));
        }
    }
}

TEST_F(SheetMode, WhatIsWrittenHoldsEverySheetAndChecksClean) {
    // resave and card with the default settings write the sample as it was read
    ASSERT_EQ(run("resave", sample, "").exitCode, 0);
    EXPECT_EQ(readBytes(temp / "OUT.vxa"), readBytes(sample));
    const CommandResult made = run("card", sample, "");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const fs::path cardFolder = temp / "cards" / "SAMPLE";
    EXPECT_EQ(readBytes(cardFolder / "SAMPLE.vxa"), readBytes(sample));
    // the untouched card folder checks clean in the file's own mode
    const CommandResult checked = vexa({"verify", cardFolder.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    // --drop-sheets writes sheet 1 alone, as asked
    ASSERT_EQ(run("resave", sample, "--single").exitCode, 2);
    EXPECT_EQ(vexa({"resave", sample.string(), (temp / "OUT.vxa").string(), "--single", "--drop-sheets"}).exitCode, 0);
    EXPECT_EQ(readBytes(temp / "OUT.vxa"), readBytes(oneSheet));
    EXPECT_LT(readBytes(oneSheet).size(), readBytes(sample).size());
}

}  // namespace
}  // namespace vexa::test
