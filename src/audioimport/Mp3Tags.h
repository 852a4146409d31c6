#pragma once
// What the import reads of an MP3's tags itself, before FFmpeg sees the file:
// the ID3v2 tags in front of the sound, skipped unread (FFmpeg would hold
// every frame of one in memory, however large), an APEv2 tag at the end (the
// MP3 decoder would take a cover picture's bytes in it for frames), and the
// encoder's delay and padding from the LAME tag of the first frame, which the
// decoder drops and the length check must allow for.
#include "core/files/InputFile.h"

#include <cstdint>
#include <optional>

namespace vexa {

// Bytes taken by the ID3v2 tags at `from` (one after another), 0 when none
// is there; at most what the file has from there on.
std::uint64_t LeadingId3v2Bytes(const InputFile& file, std::uint64_t from);

// Bytes taken at the end of the file by an APEv2 tag, and by the ID3v1 tag
// that may follow it; 0 without an APEv2 tag (an ID3v1 tag alone is left to
// FFmpeg, which knows it). Never more than the file has after `from`.
std::uint64_t TrailingApeTagBytes(const InputFile& file, std::uint64_t from);

struct EncoderPadding {
    std::uint32_t delay = 0;    // frames before the sound
    std::uint32_t padding = 0;  // frames after it
};

// The delay and padding the LAME tag of the frame at `at` states (the
// encoders that write it name themselves "LAME", "Lavf" or "Lavc"); none
// without a Xing or Info frame there, or without such a tag in it.
std::optional<EncoderPadding> LameEncoderPadding(const InputFile& file, std::uint64_t at);

}  // namespace vexa
