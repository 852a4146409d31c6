// The volumes offered for writing: removable drives only, from a sysfs tree
// made in the test, or from the disk service when it runs.
#include "FakeVolumeService.h"
#include "TestPaths.h"
#include "core/cardcheck/RemovableVolumes.h"

#include <gtest/gtest.h>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

TEST(RemovableVolumes, OnlyMountsOnRemovableDrivesAreOfferedWithLabelAndSize) {
    TempDir temp;
    const SystemFolders folders{temp / "sys/block", temp / "by-label"};
    // The helper lays a disk out as sysfs does: a "removable" flag file under the disk, and a
    // "size" file under its partition that holds a count of sectors.
    auto disk = [&](const std::string& name, const char* removable, const std::string& part, const char* sectors) {
        fs::create_directories(folders.sysBlock / name / part);
        writeBytes(folders.sysBlock / name / "removable", std::string(removable) + "\n");
        writeBytes(folders.sysBlock / name / part / "size", std::string(sectors) + "\n");
    };
    disk("sda", "0", "sda1", "1000000");
    disk("sdb", "1", "sdb1", "131072");
    // mmcblk0 also reports 0 in its removable flag, yet its partition is still offered below, so
    // that flag is not the only test.
    disk("mmcblk0", "0", "mmcblk0p1", "2048");
    fs::create_directories(folders.byLabel);
    // The link name uses udev's \x20 escape for a space and points at the partition, which gives
    // the label "MY CARD".
    fs::create_symlink("../../sdb1", folders.byLabel / "MY\\x20CARD");
    const auto mounts = ParseMountInfo(
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "46 22 8:17 / /media/card rw - vfat /dev/sdb1 rw\n"
        "47 22 8:17 / /mnt/again rw - vfat /dev/sdb1 rw\n"
        "48 22 179:1 / /media/sd rw - vfat /dev/mmcblk0p1 rw\n"
        "49 22 0:40 / /tmp/fat rw - fuse.fusefat fusefat rw\n");

    // Five mounts give two volumes: the ext4 root is on a fixed drive, the fusefat mount has no
    // disk in the sysfs tree, and the second mount of sdb1 adds neither a volume nor a mount
    // point.
    const auto volumes = ListRemovableVolumes(mounts, folders, nullptr);
    ASSERT_EQ(volumes.size(), 2u);
    // sdb1 has 131072 sectors, and 131072 × 512 = 67108864 bytes, which is 64u << 20 and is shown
    // as 64.0 MB.
    EXPECT_EQ(volumes[0], (Volume{"/dev/sdb1", "MY CARD", 64u << 20, "vfat", "", true, {"/media/card"}}));
    EXPECT_EQ(volumes[1].device, "/dev/mmcblk0p1");
    EXPECT_EQ(VolumeText(volumes[0]), "/media/card（MY CARD、64.0 MB、vfat、/dev/sdb1）");
}

// Label links are named by whoever made the card: udev's \xHH escapes are
// undone to any byte, anything else that starts like one is kept, never thrown over.
TEST(RemovableVolumes, LabelNamesAreUndoneWhereTheyAreEscapesAndKeptWhereNot) {
    // Two escapes are undone: \xff becomes a raw byte and \x5c a backslash. Three are kept:
    // non-hex digits, a single digit at the end, and one hex digit followed by a non-hex one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A\\xffB\\x5cC", "A\xff" "B\\C"}, {"A\\xZZ", "A\\xZZ"}, {"A\\x4", "A\\x4"}, {"A\\x4G", "A\\x4G"}};
    for (const auto& [linkName, label] : cases) {
        TempDir temp;
        const SystemFolders folders{temp / "sys/block", temp / "by-label"};
        // No size file is written here; the volume is still listed, so only its label is under
        // test.
        fs::create_directories(folders.sysBlock / "sdb" / "sdb1");
        writeBytes(folders.sysBlock / "sdb" / "removable", "1\n");
        fs::create_directories(folders.byLabel);
        fs::create_symlink("../../sdb1", folders.byLabel / linkName);
        const auto volumes =
            ListRemovableVolumes(ParseMountInfo("46 22 8:17 / /media/card rw - vfat /dev/sdb1 rw\n"), folders, nullptr);
        ASSERT_EQ(volumes.size(), 1u) << linkName;
        EXPECT_EQ(volumes[0].label, label) << linkName;
    }
}

TEST(RemovableVolumes, TheServiceWhereItRunsAndOnlyItsMountedRemovableVolumes) {
    FakeVolumeService service;
    service.running = true;
    service.list = {{"/dev/sda1", "", 1u << 30, "ext4", "1.0", false, {"/"}},
                    {"/dev/sdc1", "CARD", 1u << 26, "vfat", "FAT16", true, {"/media/u/CARD"}},
                    {"/dev/sdd1", "", 1u << 26, "vfat", "FAT16", true, {}}};
    // The sysfs folders do not exist and the mount list is empty, so the one volume can only come
    // from the service: sda1 is dropped as not removable and sdd1 as having no mount point.
    const auto volumes = ListRemovableVolumes({}, SystemFolders{"/nonexistent", "/nonexistent"}, &service);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].device, "/dev/sdc1");
}

}  // namespace
}  // namespace vexa::test
