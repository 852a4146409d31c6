#pragma once
// vexa format-card DEVICE --fat16: a removable card made FAT16 through the
// disk service, with the refusals of the card panel; without --yes the user
// is asked twice on the terminal.
#include "core/cardcheck/VolumeService.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace vexa::cli {

struct FormatCardArguments {
    std::string device;
    bool fat16 = false;
    std::optional<std::string> label;  // none given: the card's own label where it is one
    bool yes = false;                  // no questions (scripts)
};

// Runs the command; its exit code (0 formatted, 1 refused or failed, 2 usage).
int FormatCard(const FormatCardArguments& args, VolumeService& service, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace vexa::cli
