/*
 * Describes the file system that holds a card folder, then judges it. DescribeCardFileSystem finds
 * the folder's mount and takes the FAT type from the first source that answers, in this order: a
 * volume from the volume service whose device matches the mount source, the device's boot sector,
 * then the mount type alone. When none of these gave a size, the size comes from statvfs.
 * FileSystemFindings turns those facts into findings, and FormatAdvice supplies the formatting
 * steps that are added to each error about the file system.
 */
#include "core/cardcheck/CardFileSystem.h"

#include "core/card/CapacityClass.h"

#include "core/cardcheck/MountTable.h"
#include <cstdio>

#include <sys/statvfs.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;

// A volume type of "exfat" is ExFat, and any type other than vfat or msdos is NotFat. Within FAT,
// only the versions FAT12 and FAT32 are named; every other version, including an empty one, is
// taken as Fat16.
FatType fatTypeOf(const Volume& volume) {
    if (volume.idType == "exfat")
        return FatType::ExFat;
    if (volume.idType != "vfat" && volume.idType != "msdos")
        return FatType::NotFat;
    if (volume.idVersion == "FAT12")
        return FatType::Fat12;
    if (volume.idVersion == "FAT32")
        return FatType::Fat32;
    return FatType::Fat16;
}

bool isExFatMountType(const std::string& type) { return type == "exfat" || type == "fuse.exfat"; }

}  // namespace

bool IsFatMountType(const std::string& type) {
    return type == "vfat" || type == "msdos" || type == "fat" || type == "fuse.fusefat";
}

CardFileSystem DescribeCardFileSystem(const fs::path& folder, VolumeService* service) {
    CardFileSystem facts;
    facts.folder = folder;
    // With no mount found, isMountTop and fatTold stay false, so the findings give only the note
    // that the folder is not the mount top.
    const auto mount = MountOf(folder);
    if (!mount)
        return facts;
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    // The comparison is textual, between the folder with its links resolved and the mount point; a
    // failed canonical counts as not the top.
    facts.isMountTop = !error && real.string() == mount->mountPoint;
    facts.mountPoint = mount->mountPoint;
    facts.type = mount->type;
    facts.source = mount->source;
    facts.readOnly = mount->readOnly();
    if (service != nullptr && service->available()) {
        // Every volume whose device matches overwrites the facts, so the last match wins.
        for (const Volume& volume : service->volumes()) {
            if (volume.device != mount->source)
                continue;
            facts.fatTold = true;
            facts.fat = fatTypeOf(volume);
            facts.toldBy = "UDisks2";
            facts.volumeBytes = volume.sizeBytes;
        }
    }
    // The boot sector is read only when the source is a path, such as /dev/sdb1.
    if (!facts.fatTold && mount->source.starts_with('/')) {
        if (const auto sector = ReadFatBootSectorOf(mount->source)) {
            facts.fatTold = true;
            facts.fat = sector->type;
            facts.toldBy = "ブートセクタ";
            facts.volumeBytes = sector->volumeBytes;
        }
    }
    if (!facts.fatTold && isExFatMountType(facts.type)) {
        facts.fatTold = true;
        facts.fat = FatType::ExFat;
        facts.toldBy = "マウントの種類";
    }
    // A FAT mount type with no known variant leaves fatTold false, which gives the "could not
    // tell" note rather than a guess.
    if (!facts.fatTold && !IsFatMountType(facts.type)) {
        facts.fatTold = true;
        facts.fat = FatType::NotFat;
        facts.toldBy = "マウントの種類";
    }
    // The size is still 0 after the mount-type fallbacks. Here it is total blocks times the
    // fragment size, or times f_bsize when f_frsize is 0: for example, 1,000,000 × 4096 is
    // 4,096,000,000 bytes.
    if (facts.volumeBytes == 0) {
        struct statvfs info {};
        if (::statvfs(folder.c_str(), &info) == 0)
            facts.volumeBytes = static_cast<std::uint64_t>(info.f_blocks) * (info.f_frsize ? info.f_frsize : info.f_bsize);
    }
    return facts;
}

std::string FormatAdvice(const std::string& device) {
    // Any source not under /dev/ is replaced in the commands by /dev/sdX1, and only then is the
    // sentence explaining sdX1 added.
    const std::string shown = device.starts_with("/dev/") ? device : "/dev/sdX1";
    return "FAT16 でフォーマットしてください（カードの中身は消えます）：カード欄の「カードを初期化（FAT16）」、端末では「vexa format-card " +
           shown + " --fat16」、または「sudo mkfs.fat -F 16 " + shown + "」（マウントを外してから。" +
           (shown == device ? "" : "sdX1 はカードのパーティション。") + "）。";
}

CardFindings FileSystemFindings(const CardFileSystem& facts) {
    CardFindings findings;
    const std::string place = facts.folder.string();
    // A subfolder gets this single note, with no size or read-only checks.
    if (!facts.isMountTop) {
        findings.push_back({Severity::Note, place,
                            "カードの一番上のフォルダ（マウントポイント）ではないため、ファイルシステムは確かめていません。"});
        return findings;
    }
    if (!facts.fatTold) {
        findings.push_back({Severity::Note, place,
                            "FAT の種類（FAT16 か FAT32 か）を確かめられませんでした（" + facts.type + "、" +
                                facts.source + "）。"});
    } else if (facts.fat == FatType::NotFat) {
        findings.push_back({Severity::Error, place,
                            "カードのファイルシステムが FAT ではありません（" + facts.type + "）。この機器は FAT16 のカードを読みます。" +
                                FormatAdvice(facts.source)});
    } else if (facts.fat != FatType::Fat16) {
        findings.push_back({Severity::Error, place,
                            "カードのファイルシステムは " + FatTypeName(facts.fat) + " です（" + facts.toldBy +
                                "による）。この機器は FAT16 のカードだけを読みます。" + FormatAdvice(facts.source)});
    } else {
        findings.push_back({Severity::Note, place, "ファイルシステム：FAT16（" + facts.toldBy + "による）"});
    }
    // The size checks run whatever the FAT verdict was, and a size of 0 passes both.
    if (facts.volumeBytes > kFat16MaxBytes)
        findings.push_back({Severity::Error, place,
                            "カードの大きさ（" + AmountText(facts.volumeBytes) +
                                "）が FAT16 で扱える大きさ（4 GB）を超えています。"});
    else if (facts.volumeBytes > kFat16CommonMaxBytes)
        findings.push_back({Severity::Warning, place,
                            "カードの大きさ（" + AmountText(facts.volumeBytes) +
                                "）が 2 GB を超えています。FAT16 の 2 GB を超えるカードを読めない機器があります。"});
    if (facts.readOnly)
        findings.push_back({Severity::Note, place, "カードは読み取り専用でマウントされています。"});
    return findings;
}

}  // namespace vexa
