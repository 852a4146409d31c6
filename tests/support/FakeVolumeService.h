#pragma once
// A disk service whose volumes and answers a test sets.
#include "core/cardcheck/VolumeService.h"

#include <string>
#include <vector>

namespace vexa::test {

class FakeVolumeService final : public VolumeService {
public:
    bool available() override { return running; }
    std::vector<Volume> volumes() override { return list; }
    VolumeEjection eject(const Volume& volume) override {
        ejected.push_back(volume.device);
        return ejection;
    }
    // Records the call; a formatted volume in `list` becomes FAT16 with the
    // label, mounted on `formatting.mountPoint`.
    VolumeFormatting formatFat16(const Volume& volume, const std::string& label) override {
        formatted.push_back(volume.device + " " + label);
        for (Volume& listed : list)
            if (listed.device == volume.device && formatting.formatted) {
                listed.idType = "vfat";
                listed.idVersion = "FAT16";
                listed.label = label;
                listed.mountPoints = {formatting.mountPoint};
            }
        return formatting;
    }

    bool running = false;
    std::vector<Volume> list;
    VolumeEjection ejection{true, true, {}};
    std::vector<std::string> ejected;
    VolumeFormatting formatting{true, {}, {}};
    std::vector<std::string> formatted;  // "DEVICE LABEL" of each call
};

}  // namespace vexa::test
