#pragma once
// Making a block device FAT16: mkfs.fat run on it (through pkexec when the
// user's rights must be raised, so that the desktop's polkit asks for the
// password), never on a device that is mounted.
#include <string>

namespace vexa {

struct Fat16Making {
    bool ok = false;
    std::string problem;  // why not, with what mkfs.fat said
};

// `label` as CardLabel gives it ("" for none).
Fat16Making MakeFat16(const std::string& device, const std::string& label, bool elevate);

}  // namespace vexa
