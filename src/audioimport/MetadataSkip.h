#pragma once
// Metadata kept from FFmpeg when there is too much of it. FFmpeg reads a
// FLAC file's metadata blocks (pictures, comments, cue sheets) and an MP4
// file's user data and metadata boxes (cover pictures, texts) whole into
// memory, as many as there are; above a bound they are shown to it as what
// it skips unread: the blocks as padding, the boxes as free space. Only the
// bytes naming their type are changed, as FFmpeg reads them (the file is
// left as it is).
#include "core/files/InputFile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vexa {

struct BytePatch {
    std::uint64_t offset = 0;          // in the file
    std::array<unsigned char, 4> bytes{};
    std::size_t size = 0;              // of bytes used
};

struct MetadataSkip {
    std::vector<BytePatch> patches;
    std::uint64_t bytes = 0;  // the metadata skipped
    bool tooMany = false;     // more than kMaxMetadataParts parts (the walk stopped there)
};

// A file with more blocks or boxes of metadata than this is refused (FFmpeg
// would make a stream of each picture, and a patch each costs memory here).
constexpr std::size_t kMaxMetadataParts = 4096;

// For a FLAC stream at `from` ("fLaC") or an MP4 file whose boxes lie between
// `from` and `to`: what to patch when its metadata together exceeds `bound`
// bytes; nothing otherwise, and for any other file.
MetadataSkip SkipLargeMetadata(const InputFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t bound);

// `buffer` holds the file's bytes from `offset` on: the patches within it applied.
void ApplyPatches(const std::vector<BytePatch>& patches, std::uint64_t offset, unsigned char* buffer,
                  std::size_t size);

}  // namespace vexa
