#include "audioimport/OggPages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace vexa {
namespace {

constexpr std::size_t kHeaderBytes = 27;
constexpr std::uint8_t kEndOfStream = 0x04;
// Streams open at once (begun, not yet ended) that the walk keeps track of.
constexpr std::size_t kMaxOpenStreams = 256;
// Sound packets are a few kilobytes; larger ones hold tags and pictures.
constexpr std::uint64_t kMaxPacketBytes = 16u << 20;
constexpr const char* kLastPageCut = "ファイルが途中で切れています（最後の Ogg のページが欠けています）。";

// The page checksum: CRC-32 of polynomial 0x04C11DB7, most significant bit
// first, starting from 0, over the page with its checksum field as zeros.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}();

std::uint32_t crcOf(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

std::uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string at(const char* format, std::uint64_t offset) {
    char text[200];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(offset));
    return text;
}

}  // namespace

std::string CheckOggPages(const InputFile& file, std::uint64_t from, std::uint64_t to) {
    const std::uint64_t size = std::min(to, file.size());
    struct Stream {
        std::uint32_t nextSequence = 0;
        std::uint64_t packetBytes = 0;  // of the packet not yet ended
    };
    std::map<std::uint32_t, Stream> streams;  // by serial number, until their last page
    std::vector<unsigned char> page;
    std::uint64_t offset = from;
    bool ended = false;  // the last page read ends a stream
    if (offset >= size)
        return "ファイルが途中で切れています。";
    while (offset < size) {
        // The header and its table of segment sizes.
        std::array<unsigned char, kHeaderBytes + 255> head{};
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(head.size(), size - offset));
        const std::size_t got = file.readUpTo(offset, head.data(), wanted);
        if (got < kHeaderBytes || std::memcmp(head.data(), "OggS", 4) != 0 || head[4] != 0) {
            if (got < kHeaderBytes && std::memcmp(head.data(), "OggS", std::min<std::size_t>(got, 4)) == 0)
                return kLastPageCut;
            return at("ファイルの途中が壊れています（%llu バイト目が Ogg のページではありません）。", offset);
        }
        const std::size_t segments = head[26];
        if (got < kHeaderBytes + segments)
            return kLastPageCut;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += head[kHeaderBytes + i];
        const std::size_t pageBytes = kHeaderBytes + segments + body;
        if (offset + pageBytes > size)
            return kLastPageCut;
        page.resize(pageBytes);  // at most 27 + 255 + 255 × 255 bytes
        if (!file.readAt(offset, page.data(), pageBytes))
            return file.reason().empty() ? "ファイルを読めません。" : file.reason();
        const std::uint32_t stated = le32(&page[22]);
        std::memset(&page[22], 0, 4);
        if (crcOf(page.data(), pageBytes) != stated)
            return at("ファイルの途中が壊れています（%llu バイト目の Ogg のページのチェックサムが合いません）。",
                      offset);
        const std::uint32_t serial = le32(&page[14]);
        const std::uint32_t sequence = le32(&page[18]);
        const auto known = streams.find(serial);
        if (known != streams.end() && sequence != known->second.nextSequence)
            return at("ファイルの途中が抜けています（%llu バイト目の前の Ogg のページがありません）。", offset);
        Stream& stream = streams[serial];
        stream.nextSequence = sequence + 1;
        // FFmpeg gathers a packet whole before it looks at it: a header
        // packet of tags with pictures in it could be any size.
        for (std::size_t i = 0; i < segments; ++i) {
            stream.packetBytes += page[kHeaderBytes + i];
            if (stream.packetBytes > kMaxPacketBytes)
                return at("Ogg のパケット（タグや画像）が %llu MiB を超えていて、読めません。", kMaxPacketBytes >> 20);
            if (page[kHeaderBytes + i] < 255)
                stream.packetBytes = 0;
        }
        ended = (page[5] & kEndOfStream) != 0;
        if (ended)
            streams.erase(serial);  // a chained file starts its next stream anew
        if (streams.size() > kMaxOpenStreams)
            return "Ogg のストリームが多すぎて、読めません。";
        offset += pageBytes;
    }
    if (!ended)
        return "ファイルが途中で切れています（最後の Ogg のページがストリームの終わりではありません）。";
    return {};
}

}  // namespace vexa
