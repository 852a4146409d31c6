#pragma once
// Preparing a card for the device: a removable volume made FAT16 afresh. The
// rules of what may be formatted (a removable volume whose size FAT16 can
// cover, as mkfs.fat lays it out), of the volume label, and what the user is
// shown before the data is lost.
#include "core/cardcheck/VolumeService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

// FAT16 has 4,085 … 65,524 data clusters. mkfs.fat makes clusters of 2 KiB
// at the smallest (with -F 16) and 64 KiB at the largest; the boot area
// (reserved sectors, two FATs, the root folder, aligned) takes less than one
// more cluster of the largest size.
inline constexpr std::uint64_t kFat16MinClusters = 4085;
inline constexpr std::uint64_t kFat16MaxClusters = 65524;
inline constexpr std::uint64_t kFat16SmallestCluster = 2 * 1024;
inline constexpr std::uint64_t kFat16LargestCluster = 64 * 1024;
inline constexpr std::uint64_t kFat16BootArea = 64 * 1024;
inline constexpr std::uint64_t kFat16LargestVolume = kFat16MaxClusters * kFat16LargestCluster + kFat16BootArea;
inline constexpr std::uint64_t kFat16SmallestVolume = kFat16MinClusters * kFat16SmallestCluster + kFat16BootArea;

// A FAT volume label holds 11 bytes.
inline constexpr std::size_t kFatLabelBytes = 11;

// Why `volume` cannot be made a FAT16 card ("" when it can): not removable,
// larger or smaller than FAT16 allows (the reason said with the sizes).
std::string CardFormatRefusal(const Volume& volume);

// The label as it is written (lower-case letters in upper case), or the
// reason it cannot be one in `problem`. "" is no label.
std::string CardLabel(const std::string& label, std::string& problem);

// What the user is shown before formatting: device, size, label, file system.
std::string CardFormatDescription(const Volume& volume);

// The first of the two questions before formatting: the volume and the warning.
std::string CardFormatWarning(const Volume& volume);
// The second: the last chance, naming the device and the label.
std::string CardFormatFinalQuestion(const Volume& volume, const std::string& label);
// Said once the card is FAT16.
std::string CardFormattedText(const Volume& volume, const std::string& label, const std::string& mountPoint);

// The command that makes `device` FAT16 with `label` ("" for none).
std::vector<std::string> Fat16MkfsCommand(const std::string& device, const std::string& label);

}  // namespace vexa
