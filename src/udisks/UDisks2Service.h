#pragma once
// The core's VolumeService over UDisks2 on the system bus (Qt DBus): the
// block devices with their file system type and version, label, size, mount
// points and whether their drive's media can be taken out; ejecting unmounts
// the file system and powers the drive off. Not available() where no system
// bus or no UDisks2 runs. Formatting makes a card FAT16: through
// Block.Format where UDisks2 passes mkfs options on (2.10 and later), else
// mkfs.fat through pkexec on the unmounted device; then it is mounted again.
#include "core/cardcheck/VolumeService.h"

namespace vexa {

class UDisks2Service final : public VolumeService {
public:
    bool available() override;
    std::vector<Volume> volumes() override;
    VolumeEjection eject(const Volume& volume) override;
    VolumeFormatting formatFat16(const Volume& volume, const std::string& label) override;
};

}  // namespace vexa
