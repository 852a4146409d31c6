#include "audioimport/MetadataSkip.h"

#include <algorithm>
#include <cstring>

namespace vexa {
namespace {

constexpr unsigned kFlacStreamInfo = 0;
constexpr unsigned kFlacPadding = 1;
constexpr unsigned kFlacSeekTable = 3;

// FLAC: "fLaC", then blocks of a 4-byte header (last-block flag, type, 24-bit
// length) up to the one flagged last. Everything but the stream information
// and the seek table counts as metadata.
MetadataSkip flacSkip(const InputFile& file, std::uint64_t from, std::uint64_t to) {
    MetadataSkip skip;
    std::uint64_t at = from + 4;
    for (bool last = false; !last && at + 4 <= to && !skip.tooMany;) {
        std::array<unsigned char, 4> h{};
        if (!file.readAt(at, h.data(), h.size()))
            break;
        last = (h[0] & 0x80) != 0;
        const unsigned type = h[0] & 0x7F;
        const std::uint64_t length = std::uint64_t{h[1]} << 16 | std::uint64_t{h[2]} << 8 | h[3];
        if (type != kFlacStreamInfo && type != kFlacSeekTable && type != kFlacPadding) {
            skip.patches.push_back({at, {static_cast<unsigned char>((h[0] & 0x80) | kFlacPadding)}, 1});
            skip.bytes += length;
            skip.tooMany = skip.patches.size() > kMaxMetadataParts;
        }
        at += 4 + length;
    }
    return skip;
}

struct Box {
    std::uint64_t at = 0;    // its header
    std::uint64_t size = 0;  // with the header
    std::uint64_t body = 0;  // where its contents begin
    std::array<char, 4> type{};
};

// The boxes from `at` to `to`, one level.
std::vector<Box> boxesIn(const InputFile& file, std::uint64_t at, std::uint64_t to) {
    std::vector<Box> boxes;
    while (at + 8 <= to) {
        std::array<unsigned char, 16> h{};
        if (!file.readAt(at, h.data(), 8))
            break;
        Box box;
        box.at = at;
        std::memcpy(box.type.data(), &h[4], 4);
        box.size = std::uint64_t{h[0]} << 24 | std::uint64_t{h[1]} << 16 | std::uint64_t{h[2]} << 8 | h[3];
        box.body = at + 8;
        if (box.size == 1) {  // a 64-bit size follows
            if (at + 16 > to || !file.readAt(at + 8, &h[8], 8))
                break;
            box.size = 0;
            for (int i = 8; i < 16; ++i)
                box.size = box.size << 8 | h[static_cast<std::size_t>(i)];
            box.body = at + 16;
        } else if (box.size == 0) {  // to the end
            box.size = to - at;
        }
        if (box.size < box.body - at || box.size > to - at)
            break;
        boxes.push_back(box);
        at += box.size;
    }
    return boxes;
}

bool is(const Box& box, const char* type) { return std::memcmp(box.type.data(), type, 4) == 0; }

// MP4: the user data and metadata boxes of the movie and of its tracks.
MetadataSkip mp4Skip(const InputFile& file, std::uint64_t from, std::uint64_t to) {
    MetadataSkip skip;
    const auto take = [&](const Box& box) {
        if (skip.tooMany)
            return;
        skip.patches.push_back({box.at + 4, {'f', 'r', 'e', 'e'}, 4});
        skip.bytes += box.size;
        skip.tooMany = skip.patches.size() > kMaxMetadataParts;
    };
    for (const Box& top : boxesIn(file, from, to)) {
        if (!is(top, "moov"))
            continue;
        for (const Box& inMovie : boxesIn(file, top.body, top.at + top.size)) {
            if (is(inMovie, "udta") || is(inMovie, "meta"))
                take(inMovie);
            else if (is(inMovie, "trak"))
                for (const Box& inTrack : boxesIn(file, inMovie.body, inMovie.at + inMovie.size))
                    if (is(inTrack, "udta") || is(inTrack, "meta"))
                        take(inTrack);
        }
    }
    return skip;
}

}  // namespace

MetadataSkip SkipLargeMetadata(const InputFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t bound) {
    std::array<char, 8> magic{};
    if (to < from + magic.size() || !file.readAt(from, magic.data(), magic.size()))
        return {};
    MetadataSkip skip;
    if (std::memcmp(magic.data(), "fLaC", 4) == 0)
        skip = flacSkip(file, from, to);
    else if (std::memcmp(&magic[4], "ftyp", 4) == 0)
        skip = mp4Skip(file, from, to);
    if (skip.bytes <= bound && !skip.tooMany)
        return {};
    return skip;
}

void ApplyPatches(const std::vector<BytePatch>& patches, std::uint64_t offset, unsigned char* buffer,
                  std::size_t size) {
    // The patches are in the order of the file and do not overlap: from the
    // last one starting before `offset` on.
    auto p = std::upper_bound(patches.begin(), patches.end(), offset,
                              [](std::uint64_t at, const BytePatch& patch) { return at < patch.offset; });
    if (p != patches.begin())
        --p;
    for (; p != patches.end() && p->offset < offset + size; ++p)
        for (std::size_t i = 0; i < p->size; ++i)
            if (p->offset + i >= offset && p->offset + i < offset + size)
                buffer[p->offset + i - offset] = p->bytes[i];
}

}  // namespace vexa
