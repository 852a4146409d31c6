#pragma once
// A folder the user names as a card (a reader the disk service does not call
// removable, a FUSE mount): it must be the top folder of a mounted file
// system, so that a folder holding other work is never taken for a card.
#include "core/cardcheck/VolumeService.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vexa {

// Why `folder` is no card's top folder ("" when it is a mount point).
std::string CardTopFault(const std::filesystem::path& folder);

// The mounted volume whose top folder `folder` is, as the card panel lists
// it (device from the mount, never counted removable); nullopt with the
// reason in `problem` when it is none.
std::optional<Volume> VolumeAtCardTop(const std::filesystem::path& folder, std::string& problem);

}  // namespace vexa
