#pragma once
// One writer per card: an flock on the card's top folder, exclusive while a
// set is written (and then checked), shared by checks, so that a check never
// reads a card half-way through a write and two writes never interleave. On a
// FUSE mount the kernel keeps the lock itself (one computer), which is where
// two writers can meet. The lock ends with the descriptor.
#include "core/files/UniqueFd.h"

#include <filesystem>
#include <string>

namespace vexa {

enum class CardLockKind { Write, Check };

struct CardLock {
    UniqueFd folder;      // the card's top folder, locked; invalid when not
    std::string problem;  // why not, naming the card
    bool busy = false;    // another writer (or, for a write, a check) holds it

    bool locked() const { return folder.valid(); }
};

// Opens the card's top folder and takes its lock without waiting.
CardLock LockCard(const std::filesystem::path& card, CardLockKind kind);

}  // namespace vexa
