// What may be made a FAT16 card, the label rule, and mkfs.fat run for real:
// the size limits against what mkfs.fat accepts, and a loop device formatted
// and read back by the boot sector reader.
#include "TestPaths.h"
#include "core/cardcheck/CardFormat.h"
#include "core/cardcheck/CardTopFolder.h"
#include "core/cardcheck/Fat16Maker.h"
#include "core/cardcheck/FatBootSector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Builds a Volume on a fixed device path so that every refusal text can be checked for
// "/dev/sdz1". Removable defaults to true, so only the one non-removable case has to say
// otherwise.
Volume card(std::uint64_t size, bool removable = true) {
    Volume volume;
    volume.device = "/dev/sdz1";
    volume.sizeBytes = size;
    volume.removable = removable;
    return volume;
}

// Only these two install paths are looked at. When neither exists, the mkfs.fat tests skip rather
// than fail.
bool haveMkfsFat() { return fs::exists("/usr/sbin/mkfs.fat") || fs::exists("/sbin/mkfs.fat"); }

// Creating the file and then resizing it gives an image of the exact size without writing its
// bytes. On file systems with holes, even the largest volume size costs little disk space.
void makeSparseFile(const fs::path& file, std::uint64_t size) {
    std::ofstream(file).close();
    fs::resize_file(file, size);
}

// The label stored in a FAT16 boot sector (0x2B, 11 bytes).
std::string bootLabel(const fs::path& device) {
    // The sector starts as 512 zero bytes. If the device is shorter, the read stops early and the
    // rest stays zero, so substr still returns 11 bytes.
    std::ifstream in(device, std::ios::binary);
    std::string sector(512, '\0');
    in.read(sector.data(), 512);
    return sector.substr(0x2B, 11);
}

// Each case pairs a volume with a fragment of the expected refusal, and an empty fragment means
// the volume must be accepted. Both limits are accepted and one byte past either one is refused,
// so the allowed range includes its ends.
TEST(CardFormat, OnlyARemovableCardOfASizeFat16CoversIsFormatted) {
    const struct {
        Volume volume;
        const char* says;  // part of the refusal, "" for none
    } cases[] = {
        {card(64u << 20), ""},
        {card(3'965'190'144), ""},  // a "4 GB" card
        {card(kFat16LargestVolume), ""},
        {card(kFat16SmallestVolume), ""},
        {card(kFat16LargestVolume + 1), "65,524"},
        {card(7'948'206'080), "4 GB までのカード"},
        {card(kFat16SmallestVolume - 1), "小さすぎます"},
        {card(64u << 20, false), "取り外しできるカードではない"},
    };
    for (const auto& c : cases) {
        const std::string refusal = CardFormatRefusal(c.volume);
        // The first character tells an empty fragment from a real one.
        if (*c.says == '\0') {
            EXPECT_EQ(refusal, "") << c.volume.sizeBytes;
        } else {
            EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
            // A refusal must also name the device, so the user can tell which card it means.
            EXPECT_NE(refusal.find("/dev/sdz1"), std::string::npos) << refusal;
        }
    }
}

// Lower case is raised to upper case, and the empty label stays empty. Eleven characters pass and
// twelve are refused. A leading space, a dot, an asterisk and non-ASCII characters are refused
// too.
TEST(CardFormat, TheLabelIsElevenHalfWidthCharactersInUpperCase) {
    const struct {
        const char* given;
        const char* written;  // nullptr: refused
    } cases[] = {
        {"", ""},          {"vexa card", "VEXA CARD"}, {"SHOP_01", "SHOP_01"}, {"ABCDEFGHIJK", "ABCDEFGHIJK"},
        {"ABCDEFGHIJKL", nullptr}, {" CARD", nullptr}, {"CARD.1", nullptr}, {"A*B", nullptr},
        {"カード", nullptr},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::string written = CardLabel(c.given, problem);
        if (c.written) {
            EXPECT_EQ(written, c.written);
            EXPECT_EQ(problem, "") << c.given;
        } else {
            // A refused label must be quoted in the problem text.
            EXPECT_NE(problem.find(c.given), std::string::npos) << c.given << ": " << problem;
        }
    }
    // With a label, "-n" and the label come before the device. With an empty label both are left
    // out, instead of passing an empty name to mkfs.fat.
    EXPECT_EQ(Fat16MkfsCommand("/dev/sdz1", "SHOP"),
              (std::vector<std::string>{"mkfs.fat", "-F", "16", "-n", "SHOP", "/dev/sdz1"}));
    EXPECT_EQ(Fat16MkfsCommand("/dev/sdz1", ""), (std::vector<std::string>{"mkfs.fat", "-F", "16", "/dev/sdz1"}));
}

// 64u << 20 is 67,108,864 bytes, which the warning must show as "64.0 MB". The warning also shows
// the old label, the type and version, and that everything is erased. The final question shows the
// device and the new label, and says it cannot be undone.
TEST(CardFormat, TheQuestionsShowTheVolumeAndTheLabel) {
    Volume volume = card(64u << 20);
    volume.label = "OLD";
    volume.idType = "vfat";
    volume.idVersion = "FAT32";
    const std::string warning = CardFormatWarning(volume);
    for (const char* part : {"/dev/sdz1", "64.0 MB", "OLD", "vfat FAT32", "すべて消えます"})
        EXPECT_NE(warning.find(part), std::string::npos) << part << " in " << warning;
    const std::string last = CardFormatFinalQuestion(volume, "NEW");
    for (const char* part : {"/dev/sdz1", "NEW", "元に戻せません"})
        EXPECT_NE(last.find(part), std::string::npos) << part << " in " << last;
}

// A fresh temporary folder is not a mount point, so it is refused with exactly CardTopFault's
// text, naming the folder. "/" is a mount point and yields a non-removable volume that has a
// device and whose only mount point is "/".
TEST(CardTopFolder, OnlyAMountPointIsACard) {
    test::TempDir temp;
    std::string problem;
    EXPECT_FALSE(VolumeAtCardTop(temp.path(), problem));
    EXPECT_EQ(problem, CardTopFault(temp.path()));
    EXPECT_NE(problem.find(temp.path().string()), std::string::npos);
    const std::optional<Volume> root = VolumeAtCardTop("/", problem);
    ASSERT_TRUE(root) << problem;
    EXPECT_EQ(root->mountPoints, std::vector<std::string>{"/"});
    EXPECT_FALSE(root->removable);
    EXPECT_FALSE(root->device.empty());
}

// The limits are those mkfs.fat keeps: it makes FAT16 at both ends.
TEST(Fat16Maker, MkfsFatMakesFat16AtTheSizeLimits) {
    if (!haveMkfsFat())
        GTEST_SKIP() << "mkfs.fat (dosfstools) is not installed";
    test::TempDir temp;
    // Each limit is formatted and its boot sector read back, and both must come out FAT16. This
    // ties the limit constants to what mkfs.fat really makes. The image is removed after each
    // size, so each size starts from a new file.
    for (const std::uint64_t size : {kFat16SmallestVolume, kFat16LargestVolume}) {
        const fs::path image = temp / "card.img";
        makeSparseFile(image, size);
        const Fat16Making made = MakeFat16(image.string(), "EDGE", false);
        ASSERT_TRUE(made.ok) << size << ": " << made.problem;
        const std::optional<FatBootSector> boot = ReadFatBootSectorOf(image);
        ASSERT_TRUE(boot);
        EXPECT_EQ(boot->type, FatType::Fat16) << size;
        fs::remove(image);
    }
    // A path that does not exist must end as a failure with a problem text, not as ok.
    const Fat16Making refused = MakeFat16((temp / "missing").string(), "", false);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.problem.find("FAT16 にできませんでした"), std::string::npos) << refused.problem;
}

// The root file system's device is mounted, so MakeFat16 is expected to refuse it with a message
// about it being mounted.
TEST(Fat16Maker, AMountedDeviceIsNeverFormatted) {
    std::string problem;
    const std::optional<Volume> root = VolumeAtCardTop("/", problem);
    ASSERT_TRUE(root) << problem;
    const Fat16Making made = MakeFat16(root->device, "", false);
    EXPECT_FALSE(made.ok);
    EXPECT_NE(made.problem.find("マウントされている"), std::string::npos) << made.problem;
}

// A real block device: a loop device over an image, formatted and its boot
// sector read back.
TEST(Fat16Maker, ALoopDeviceIsMadeFat16WithItsLabel) {
    // Attaching a loop device needs root, so without it the test skips.
    if (::geteuid() != 0)
        GTEST_SKIP() << "loop devices need root";
    if (!haveMkfsFat())
        GTEST_SKIP() << "mkfs.fat (dosfstools) is not installed";
    test::TempDir temp;
    const fs::path image = temp / "card.img";
    makeSparseFile(image, 48u << 20);
    // losetup -f --show attaches the image to the first free loop device and prints its path.
    // Stderr is merged in, so an error line turns up in the skip message.
    FILE* pipe = ::popen(("losetup -f --show '" + image.string() + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = ::pclose(pipe);
    std::string device = read ? line : "";
    // Drops the newline that fgets keeps, so the path can be passed on as it is.
    while (!device.empty() && device.back() == '\n')
        device.pop_back();
    if (status != 0 || !device.starts_with("/dev/loop"))
        GTEST_SKIP() << "no loop device here: " << device;
    // The format and both reads are done before the loop device is detached. The asserts come
    // after the detach, so a failing one does not leave the device attached.
    const Fat16Making made = MakeFat16(device, "VEXA CARD", false);
    const std::optional<FatBootSector> boot = ReadFatBootSectorOf(device);
    const std::string label = bootLabel(device);
    std::system(("losetup -d " + device).c_str());
    ASSERT_TRUE(made.ok) << made.problem;
    ASSERT_TRUE(boot);
    EXPECT_EQ(boot->type, FatType::Fat16);
    // 48u << 20 is 50,331,648 bytes, and the boot sector must account for the whole device.
    EXPECT_EQ(boot->volumeBytes, 48u << 20);
    // The label field is 11 bytes padded with spaces, so the 9-character "VEXA CARD" is followed
    // by two spaces.
    EXPECT_EQ(label, "VEXA CARD  ");
}

}  // namespace
}  // namespace vexa
