// vexa format-card: its refusals and questions against a scripted disk
// service, and the helper's wiring in the built vexa.
#include "FakeVolumeService.h"
#include "TestPaths.h"
#include "cli/CardFormatting.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexa::cli {
namespace {

// Holds one scripted disk service and captures what the command writes to stdout and stderr. Each
// test makes its own, so answers and formatting records never carry over between cases.
struct Desk {
    test::FakeVolumeService service;
    std::ostringstream out;
    std::ostringstream err;

    // Three removable-or-not vfat FAT32 volumes share one label and mount point. The disk differs
    // only in not being removable, the large one only in its size of about 7.9 GB. The card is 64
    // << 20 bytes, which is printed as 64.0 MB.
    Desk() {
        service.running = true;
        Volume card;
        card.device = "/dev/sdz1";
        card.label = "old card";  // not a label FAT16 keeps as it is
        card.sizeBytes = 64u << 20;
        card.idType = "vfat";
        card.idVersion = "FAT32";
        card.removable = true;
        card.mountPoints = {"/media/OLD"};
        Volume disk = card;
        disk.device = "/dev/sda1";
        disk.removable = false;
        Volume large = card;
        large.device = "/dev/sdy1";
        large.sizeBytes = 7'948'206'080;
        service.list = {disk, card, large};
        service.formatting.mountPoint = "/media/NEW";
    }

    // `typed` becomes the command's stdin. With the empty default, any question meets end of input
    // instead of an answer.
    int run(const FormatCardArguments& args, const std::string& typed = {}) {
        std::istringstream in(typed);
        return FormatCard(args, service, in, out, err);
    }
};

TEST(FormatCard, RefusesWithTheReasonAndTouchesNothing) {
    const struct {
        FormatCardArguments args;
        bool running;
        int code;
        const char* says;
    } cases[] = {
        {{"/dev/sdz1", false, {}, true}, true, 2, "--fat16"},
        {{"/dev/sdz1", true, "TOO LONG LABEL", true}, true, 2, "長すぎます"},
        {{"/dev/sdz1", true, {}, true}, false, 1, "UDisks2"},
        {{"/dev/sdx9", true, {}, true}, true, 1, "/dev/sdx9"},
        {{"/dev/sda1", true, {}, true}, true, 1, "取り外しできるカードではない"},
        {{"/dev/sdy1", true, {}, true}, true, 1, "FAT16 にできる大きさ"},
        {{"/dev/sdz1", true, {}, false}, true, 1, "初期化しませんでした"},  // the second answer is no "yes"
    };
    // A fresh Desk per case, with the service's running flag set from the case. This lets a
    // stopped service be tested without touching the other refusals.
    for (const auto& c : cases) {
        Desk d;
        d.service.running = c.running;
        // Every case gets the same input. Only the last case, which is not told yes, reads its
        // answers, and its second line "yes-no" is not exactly "yes".
        EXPECT_EQ(d.run(c.args, "yes\nyes-no\n"), c.code) << c.says;
        EXPECT_NE(d.err.str().find(c.says), std::string::npos) << d.err.str();
        EXPECT_TRUE(d.service.formatted.empty()) << c.says;
    }
}

TEST(FormatCard, AsksTwiceUnlessToldYes) {
    Desk asked;
    // The first answer is yes and the second no, so it exits with 1. The printed questions still
    // show the device, the size, the old label and type, the warning, and the requested label
    // "shop" upper-cased to SHOP.
    EXPECT_EQ(asked.run({"/dev/sdz1", true, "shop", false}, "yes\nno\n"), 1);
    EXPECT_TRUE(asked.service.formatted.empty());
    const std::string questions = asked.out.str();
    for (const char* part : {"/dev/sdz1", "64.0 MB", "old card", "vfat FAT32", "元に戻せません", "ラベル SHOP"})
        EXPECT_NE(questions.find(part), std::string::npos) << part << " in " << questions;

    Desk answered;
    EXPECT_EQ(answered.run({"/dev/sdz1", true, "shop", false}, "yes\nyes\n"), 0) << answered.err.str();
    EXPECT_EQ(answered.service.formatted, std::vector<std::string>{"/dev/sdz1 SHOP"});
    EXPECT_NE(answered.out.str().find("/media/NEW"), std::string::npos);

    Desk script;  // the card's own label is kept only where FAT takes it
    EXPECT_EQ(script.run({"/dev/sdz1", true, {}, true}), 0) << script.err.str();
    // No label was given, so "old card" is upper-cased to OLD CARD.
    EXPECT_EQ(script.service.formatted, std::vector<std::string>{"/dev/sdz1 OLD CARD"});
    EXPECT_EQ(script.out.str().find("yes と入力"), std::string::npos);

    Desk failing;
    // The service reports a failed format with its own message, which must reach stderr with exit
    // code 1.
    failing.service.formatting = {false, {}, "「/dev/sdz1」を FAT16 にできませんでした。"};
    EXPECT_EQ(failing.run({"/dev/sdz1", true, {}, true}), 1);
    EXPECT_NE(failing.err.str().find("できませんでした"), std::string::npos);
}

// The built vexa runs the command in its helper; here no disk service runs.
TEST(FormatCard, TheCommandRunsInItsHelper) {
    const test::CommandResult usage = test::runVexa({"format-card", "/dev/sdz1", "--yes"});
    EXPECT_EQ(usage.exitCode, 2) << usage.err;
    EXPECT_NE(usage.err.find("--fat16"), std::string::npos) << usage.err;
    // With --fat16 the arguments pass, so the code is 1 rather than the usage code 2.
    const test::CommandResult run = test::runVexa({"format-card", "/dev/sdz1", "--fat16", "--yes"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_FALSE(run.err.empty());
}

}  // namespace
}  // namespace vexa::cli
