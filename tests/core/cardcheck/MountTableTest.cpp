// The mount table read from mountinfo lines, and the mount that holds a folder.
#include "core/cardcheck/MountTable.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

namespace vexa::test {
namespace {

// The fixture holds four mount lines and one that is not a mount line: the second has a \040
// escape in its mount point and no optional fields, the third has two optional fields before the
// "-" separator, and the fourth shares device 8:1 with the root.
constexpr const char* kMountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "45 22 0:40 / /media/user/MY\\040CARD rw,nosuid,nodev,relatime - fuse.fusefat fusefat rw,user_id=0\n"
    "46 22 8:17 / /media/card ro,relatime shared:7 master:1 - vfat /dev/sdb1 ro,fmask=0022\n"
    "47 22 8:1 /home /srv/bind rw,relatime - ext4 /dev/sda1 rw\n"
    "not a mount line\n";

TEST(MountTable, ReadsEachFieldWithEscapesUndoneAndOptionalFieldsSkipped) {
    const auto table = ParseMountInfo(kMountInfo);
    // The line that is not a mount line is dropped, so four entries remain, in file order.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1].mountPoint, "/media/user/MY CARD");
    EXPECT_EQ(table[1].type, "fuse.fusefat");
    EXPECT_EQ(table[1].source, "fusefat");
    EXPECT_FALSE(table[1].readOnly());
    EXPECT_EQ(table[2].major, 8u);
    EXPECT_EQ(table[2].minor, 17u);
    EXPECT_EQ(table[2].type, "vfat");
    EXPECT_EQ(table[2].source, "/dev/sdb1");
    EXPECT_TRUE(table[2].readOnly());
}

// Only space, tab, line feed and backslash come escaped; every other byte of
// a mount point is written as it is and belongs to the field.
TEST(MountTable, AMountPointKeepsEveryByteTheKernelWritesAsItIs) {
    // Control bytes and a 0xFF byte pass through unchanged, while \040 becomes a space and \134
    // becomes a backslash.
    const auto table = ParseMountInfo("46 22 8:17 / /media/a\rb\vc\fd\xff\\040e\\134 rw - vfat /dev/sdb1 rw\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].mountPoint, "/media/a\rb\vc\fd\xff e\\");
    EXPECT_EQ(table[0].type, "vfat");
    EXPECT_EQ(table[0].source, "/dev/sdb1");
}

TEST(MountTable, TheFolderBelongsToTheLongestMountPointOfItsDevice) {
    const auto table = ParseMountInfo(kMountInfo);
    struct Case {
        dev_t device;
        const char* path;
        const char* mountPoint;  // "" for none
    };
    // "/srv/bindery" starts with the characters of "/srv/bind" yet belongs to "/", so a mount
    // point matches only at a whole path component, and device 9:9 matches no line at all.
    const Case cases[] = {
        {makedev(8, 17), "/media/card", "/media/card"},
        {makedev(8, 17), "/media/card/SHOP", "/media/card"},
        {makedev(8, 1), "/srv/bind/x", "/srv/bind"},
        {makedev(8, 1), "/srv/bindery", "/"},
        {makedev(0, 40), "/media/user/MY CARD", "/media/user/MY CARD"},
        {makedev(9, 9), "/media/card", ""},
    };
    for (const Case& c : cases) {
        const auto mount = MountOf(table, c.device, c.path);
        // An empty mountPoint stands for no mount, so the comparison works the same for found and
        // not-found cases.
        EXPECT_EQ(mount ? mount->mountPoint : "", c.mountPoint) << c.path;
    }
}

TEST(MountTable, FindsTheRootMountOfThisProcess) {
    // The one-argument form looks up a real path on the running system, so the test only expects
    // "/" to resolve to the root mount.
    const auto mount = MountOf("/");
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->mountPoint, "/");
}

}  // namespace
}  // namespace vexa::test
