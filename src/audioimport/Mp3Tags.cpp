#include "audioimport/Mp3Tags.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vexa {

std::uint64_t LeadingId3v2Bytes(const InputFile& file, std::uint64_t from) {
    const std::uint64_t size = file.size();
    std::uint64_t at = from;
    // Each tag moves on by at least its 10-byte header: the loop ends.
    for (;;) {
        std::array<unsigned char, 10> h{};
        if (at >= size || !file.readAt(at, h.data(), h.size()))
            break;
        // "ID3", a version, flags, and a size of four 7-bit bytes.
        if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF ||
            ((h[6] | h[7] | h[8] | h[9]) & 0x80) != 0)
            break;
        const std::uint64_t body = static_cast<std::uint64_t>(h[6]) << 21 | static_cast<std::uint64_t>(h[7]) << 14 |
                                   static_cast<std::uint64_t>(h[8]) << 7 | h[9];
        const bool footer = (h[5] & 0x10) != 0;
        at += 10 + body + (footer ? 10 : 0);
    }
    return std::min(at, std::max(size, from)) - from;
}

std::uint64_t TrailingApeTagBytes(const InputFile& file, std::uint64_t from) {
    constexpr std::uint64_t kFooter = 32;
    constexpr std::uint64_t kId3v1 = 128;
    const std::uint64_t size = file.size();
    if (size < from + kFooter)
        return 0;
    // The footer: "APETAGEX", version, the tag's size with the footer but
    // without the header, item count, flags (bit 31: a header is there too).
    const auto apeFooterAt = [&](std::uint64_t at) -> std::uint64_t {
        std::array<unsigned char, kFooter> f{};
        if (at < from + kFooter || !file.readAt(at - kFooter, f.data(), f.size()) ||
            std::memcmp(f.data(), "APETAGEX", 8) != 0)
            return 0;
        const auto le32 = [&](std::size_t i) {
            return f[i] | f[i + 1] << 8 | f[i + 2] << 16 | static_cast<std::uint32_t>(f[i + 3]) << 24;
        };
        const std::uint64_t bytes = std::uint64_t{le32(12)} + ((le32(20) & 0x80000000u) ? kFooter : 0);
        return bytes >= kFooter && bytes <= at - from ? bytes : 0;
    };
    if (const std::uint64_t ape = apeFooterAt(size))
        return ape;
    std::array<char, 3> tag{};
    if (size >= from + kId3v1 && file.readAt(size - kId3v1, tag.data(), tag.size()) &&
        std::memcmp(tag.data(), "TAG", 3) == 0)
        if (const std::uint64_t ape = apeFooterAt(size - kId3v1))
            return ape + kId3v1;
    return 0;
}

std::optional<EncoderPadding> LameEncoderPadding(const InputFile& file, std::uint64_t at) {
    std::array<unsigned char, 256> b{};
    const std::size_t got = file.readUpTo(at, b.data(), b.size());
    if (got < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0 || ((b[1] >> 1) & 3) != 1)  // Layer III
        return std::nullopt;
    const bool mpeg1 = ((b[1] >> 3) & 3) == 3;
    const bool mono = ((b[3] >> 6) & 3) == 3;
    // The Xing or Info header follows the side information (no CRC is
    // counted, as the decoder does not count one there either).
    std::size_t p = 4 + (mpeg1 ? (mono ? 17u : 32u) : (mono ? 9u : 17u));
    if (got < p + 8 || (std::memcmp(&b[p], "Xing", 4) != 0 && std::memcmp(&b[p], "Info", 4) != 0))
        return std::nullopt;
    const unsigned flags = b[p + 7];
    p += 8;
    if ((flags & 1) == 0)  // without a frame count the decoder trims nothing at the end
        return std::nullopt;
    p += 4;                    // frames
    p += (flags & 2) ? 4 : 0;  // bytes
    p += (flags & 4) ? 100 : 0;  // table of contents
    p += (flags & 8) ? 4 : 0;  // quality
    // The LAME tag: 9 bytes naming the encoder, then delay and padding (12
    // bits each) 21 bytes in.
    if (got < p + 24)
        return std::nullopt;
    if (std::memcmp(&b[p], "LAME", 4) != 0 && std::memcmp(&b[p], "Lavf", 4) != 0 && std::memcmp(&b[p], "Lavc", 4) != 0)
        return std::nullopt;
    const std::uint32_t v =
        static_cast<std::uint32_t>(b[p + 21]) << 16 | static_cast<std::uint32_t>(b[p + 22]) << 8 | b[p + 23];
    return EncoderPadding{v >> 12, v & 0xFFF};
}

}  // namespace vexa
