#pragma once
// The pages of an Ogg file (Vorbis, Opus) checked one by one before FFmpeg
// reads it. FFmpeg's demuxer passes over a page whose checksum is wrong, and
// over bytes that are no page, and goes on with the next: the sound comes
// out shorter, and even the length it states is taken from the last page it
// could read. Here every page must follow the one before it byte for byte,
// with its checksum right and its sequence number the next of its stream,
// and the file must end with a whole page that ends a stream. A packet over
// 16 MiB (tags with pictures: FFmpeg would gather it whole in memory) is
// refused too.
#include "core/files/InputFile.h"

#include <cstdint>
#include <string>

namespace vexa {

// Why the pages from byte `from` to byte `to` (the end, or where a tag
// after the stream begins) are not whole (a Japanese sentence); "" when
// they are.
std::string CheckOggPages(const InputFile& file, std::uint64_t from, std::uint64_t to);

}  // namespace vexa
