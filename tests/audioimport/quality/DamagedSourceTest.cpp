// Damaged sources through the real libraries. Clean files of every lossy
// codec and of FLAC are encoded here with the ffmpeg command, then damaged
// the ways files are damaged (one flipped bit, cut off, Ogg pages lost), the
// positions drawn from a fixed seed: each damaged file is refused naming the
// file, or imported whole (the length of the clean file's import within
// 1 ms), never imported short. Ogg checks every page, so there every damage
// is refused. Also: a stated length the sound does not reach, the tags
// around an MP3, which are skipped unread, and large FLAC and MP4 metadata,
// which is skipped.
#include "EncodedSources.h"
#include "TestPaths.h"
#include "audioimport/AudioLibraries.h"
#include "core/import/ImportFile.h"
#include "core/ui/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr double kSeconds = 3.0;
constexpr const char* kTone = "0.5*sin(2*PI*1000*t)";

// Offsets of the Ogg pages in `bytes`, each page's start, and the end.
std::vector<std::size_t> oggPages(const std::string& bytes) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        starts.push_back(at);
        const auto segments = static_cast<unsigned char>(bytes[at + 26]);
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(bytes[at + 27 + i]);
        at += 27 + segments + body;
    }
    starts.push_back(at);
    return starts;
}

// The page at `page` stamped with its checksum again, after an edit.
void restampOggPage(std::string& bytes, std::size_t page, std::size_t end) {
    for (std::size_t i = page + 22; i < page + 26; ++i)
        bytes[i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = page; i < end; ++i) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        bytes[page + 22 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
}

struct Damaged {
    std::string what;
    std::string bytes;
};

// One flipped bit at several places, cuts, and (Ogg) each page left out.
std::vector<Damaged> damagesOf(const std::string& bytes, bool ogg, std::mt19937& random) {
    std::vector<Damaged> damaged;
    for (int i = 0; i < 8; ++i) {
        const std::size_t at = random() % bytes.size();
        const unsigned bit = random() % 8;
        std::string b = bytes;
        b[at] = static_cast<char>(b[at] ^ (1 << bit));
        damaged.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(at), b});
    }
    for (const std::size_t keep : {bytes.size() / 4, bytes.size() / 2, bytes.size() * 9 / 10, bytes.size() - 600,
                                   bytes.size() - 300, bytes.size() - 1})
        damaged.push_back({"cut to " + std::to_string(keep) + " bytes", bytes.substr(0, keep)});
    if (ogg) {
        const std::vector<std::size_t> pages = oggPages(bytes);
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            damaged.push_back({"Ogg page " + std::to_string(p) + " left out",
                               bytes.substr(0, pages[p]) + bytes.substr(pages[p + 1])});
    }
    return damaged;
}

class DamagedSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::haveFfmpeg())
            GTEST_SKIP() << "the ffmpeg command (Debian package ffmpeg) makes the encoded sources; it is not installed";
    }

    ImportResult import(const fs::path& source, const std::string& name) {
        NoProgress progress;
        return ImportFile(source, out / name, ImportOptions{}, libraries, progress);
    }

    test::TempDir in;
    test::TempDir out;
    AudioLibraries libraries;
};

TEST_F(DamagedSourceTest, EveryDamagedFileIsRefusedNamingItOrImportedWholeNeverShort) {
    struct Codec {
        const char* file;
        const char* options;
        std::uint32_t rate;
        bool ogg;  // every page is checked: every damage is refused
    };
    const Codec codecs[] = {
        {"tone.opus", "-c:a libopus -b:a 64k", 48000, true},
        {"tone.ogg", "-c:a libvorbis -q:a 4", 44100, true},
        {"tone.flac", "-c:a flac", 44100, false},
        {"tone.mp3", "-c:a libmp3lame -b:a 128k", 44100, false},
        {"tone.m4a", "-c:a aac -b:a 128k", 44100, false},
    };
    std::mt19937 random(36);  // fixed: the same damage on every run
    int number = 0;
    for (const Codec& codec : codecs) {
        SCOPED_TRACE(codec.file);
        const fs::path clean = in / codec.file;
        test::encode(clean, kTone, codec.rate, 1, codec.options, kSeconds);
        const ImportResult whole = import(clean, "CLEAN.WAV");
        ASSERT_TRUE(whole.imported()) << whole.failure;
        ASSERT_NEAR(whole.seconds, kSeconds, 0.001);

        int refused = 0;
        const std::vector<Damaged> damaged = damagesOf(test::readBytes(clean), codec.ogg, random);
        for (const Damaged& d : damaged) {
            SCOPED_TRACE(d.what);
            const fs::path source = in / ("damaged-" + std::string(codec.file));
            test::writeBytes(source, d.bytes);
            const std::string name = "D" + std::to_string(++number) + ".WAV";
            const ImportResult r = import(source, name);
            if (r.imported()) {
                EXPECT_FALSE(codec.ogg) << "imported " << r.seconds << " s";
                EXPECT_NEAR(r.seconds, whole.seconds, 0.001);
            } else {
                ++refused;
                EXPECT_EQ(r.status, ImportStatus::Failed);
                EXPECT_THAT(r.failure, HasSubstr("「" + source.string() + "」"));
                EXPECT_FALSE(fs::exists(out / name));
            }
        }
        // Cutting a file to a quarter of its length is never taken for whole.
        EXPECT_GE(refused, 1);
    }
}

TEST_F(DamagedSourceTest, AnOggStreamEndingBeforeItsStatedLengthIsRefused) {
    // Every page whole and checked, but the last one states a second more
    // than the stream holds.
    struct Codec {
        const char* file;
        const char* options;
        std::uint32_t rate;
    };
    const Codec codecs[] = {{"long.opus", "-c:a libopus", 48000}, {"long.ogg", "-c:a libvorbis", 44100}};
    for (const Codec& codec : codecs) {
        SCOPED_TRACE(codec.file);
        const fs::path source = in / codec.file;
        test::encode(source, kTone, codec.rate, 1, codec.options, kSeconds);
        std::string bytes = test::readBytes(source);
        const std::vector<std::size_t> pages = oggPages(bytes);
        ASSERT_GE(pages.size(), 3u);
        const std::size_t last = pages[pages.size() - 2];
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = granule << 8 | static_cast<unsigned char>(bytes[last + 6 + static_cast<std::size_t>(i)]);
        granule += codec.rate == 44100 ? 44100 : 48000;  // Opus counts at 48 kHz whatever the source
        for (int i = 0; i < 8; ++i)
            bytes[last + 6 + static_cast<std::size_t>(i)] = static_cast<char>(granule >> (8 * i));
        restampOggPage(bytes, last, pages.back());
        test::writeBytes(source, bytes);

        const ImportResult r = import(source, "LONG.WAV");
        EXPECT_EQ(r.status, ImportStatus::Failed) << r.seconds;
        EXPECT_THAT(r.failure, HasSubstr("「" + source.string() + "」"));
        EXPECT_THAT(r.failure, HasSubstr("途中で切れています（4.00 秒のはずが"));
    }
}

TEST_F(DamagedSourceTest, AnOggPacketOver16MiBIsRefusedBeforeFfmpegGathersIt) {
    // An Opus stream whose second packet (where the tags go) takes 17 MiB.
    std::string bytes;
    std::uint32_t sequence = 0;
    const auto page = [&](unsigned char flags, const std::string& lacing, const std::string& body) {
        const std::size_t at = bytes.size();
        bytes += std::string("OggS") + '\0' + static_cast<char>(flags) + std::string(8, '\0') + '\x01' +
                 std::string(3, '\0');  // granule position 0, serial number 1
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(sequence >> (8 * i));
        ++sequence;
        bytes += std::string(4, '\0') + static_cast<char>(lacing.size()) + lacing + body;
        restampOggPage(bytes, at, bytes.size());
    };
    page(0x02, "\x13", std::string("OpusHead\x01\x01\x38\x01\x80\xBB\0\0\0\0\0", 19));
    const std::string full(255, '\xFF');  // 255 segments of 255 bytes: the packet goes on
    for (std::size_t sent = 0; sent <= (17u << 20); sent += 255 * 255)
        page(0x00, full, std::string(255 * 255, 'T'));
    page(0x04, std::string(1, '\0'), "");
    const fs::path source = in / "tags.opus";
    test::writeBytes(source, bytes);
    const ImportResult r = import(source, "TAGS.WAV");
    EXPECT_EQ(r.status, ImportStatus::Failed);
    EXPECT_THAT(r.failure, HasSubstr("「" + source.string() + "」"));
    EXPECT_THAT(r.failure, HasSubstr("Ogg のパケット（タグや画像）が 16 MiB を超えていて"));
}

// An ID3v2 tag of `body` bytes (one PRIV frame), version `major`, with a
// footer when asked.
std::string id3Tag(std::size_t body, int major, bool footer) {
    std::string frame = "PRIV";
    const std::size_t data = body - 10;
    for (int shift = 21; shift >= 0; shift -= 7)  // 2.4 frame sizes are 7-bit; 2.3 ones plain (equal below 128)
        frame += static_cast<char>(major == 4 ? (data >> shift) & 0x7F : data >> (shift / 7 * 8) & 0xFF);
    frame += std::string(2, '\0') + "vexa-test" + '\0';
    frame += std::string(data - 10, 'x');
    std::string header = "ID3";
    header += static_cast<char>(major);
    header += '\0';
    header += static_cast<char>(footer ? 0x10 : 0);
    for (int shift = 21; shift >= 0; shift -= 7)
        header += static_cast<char>((body >> shift) & 0x7F);
    std::string tag = header + frame;
    if (footer)
        tag += "3DI" + header.substr(3);
    return tag;
}

// An APEv2 tag with one binary item of `item` bytes, header and footer.
std::string apeTag(const std::string& item) {
    const auto le32 = [](std::uint32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>(v >> (8 * i));
        return b;
    };
    const std::string body = le32(static_cast<std::uint32_t>(item.size())) + le32(2) + "Cover Art (Front)" + '\0' + item;
    const auto bound = [&](std::uint32_t flags) {
        return "APETAGEX" + le32(2000) + le32(static_cast<std::uint32_t>(body.size() + 32)) + le32(1) + le32(flags) +
               std::string(8, '\0');
    };
    return bound(0xA0000000u) + body + bound(0x80000000u);
}

TEST_F(DamagedSourceTest, TagsAroundAnMp3AreSkippedUnreadALargeOneWithANote) {
    const fs::path plain = in / "plain.mp3";
    test::encode(plain, kTone, 44100, 1, "-c:a libmp3lame -b:a 128k", kSeconds);
    const std::string sound = test::readBytes(plain);
    // A picture's bytes, which hold what looks like the start of MP3 frames.
    std::string picture = "\xFF\xD8\xFF\xE0";
    for (int i = 0; i < 40; ++i)
        for (int b = 0; b < 256; ++b)
            picture += static_cast<char>(b);
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    struct Row {
        const char* what;
        std::string before;
        std::string after;
        const char* note;  // what a note must say, or none
    };
    const Row rows[] = {
        {"one small ID3v2 tag", id3Tag(4096, 3, false), "", nullptr},
        {"two ID3v2 tags, the first with a footer", id3Tag(2048, 4, true) + id3Tag(100, 3, false), "", nullptr},
        {"a 17 MB ID3v2 tag", id3Tag(17'000'000, 4, false), "", "先頭の ID3 タグ（17.0 MB）"},
        {"an APEv2 tag with a picture", "", apeTag(picture), nullptr},
        {"an APEv2 tag and an ID3v1 tag", id3Tag(100, 3, false), apeTag(picture) + id3v1, nullptr},
        {"a 17 MB APEv2 tag", "", apeTag(std::string(17'000'000, '\xFF')), "末尾の APE タグ（17.0 MB）"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path source = in / "tagged.mp3";
        test::writeBytes(source, row.before + sound + row.after);
        const ImportResult r = import(source, "TAGGED" + std::to_string(++number) + ".WAV");
        ASSERT_TRUE(r.imported()) << r.failure;
        EXPECT_NEAR(r.seconds, kSeconds, 0.001);
        if (row.note)
            EXPECT_THAT(r.notes, ::testing::Contains(HasSubstr(row.note)));
        else
            EXPECT_THAT(r.notes, ::testing::Not(::testing::Contains(HasSubstr("タグ"))));
    }
    // A tag that claims more than the file holds leaves no sound behind it.
    std::string overlong = id3Tag(4096, 3, false);
    overlong[9] = 0x7F;
    overlong[8] = 0x7F;
    test::writeBytes(in / "overlong.mp3", overlong + sound.substr(0, 2000));
    const ImportResult r = import(in / "overlong.mp3", "OVERLONG.WAV");
    EXPECT_EQ(r.status, ImportStatus::Failed);
    EXPECT_THAT(r.failure, HasSubstr("「" + (in / "overlong.mp3").string() + "」"));
}

// `flac` with `count` picture blocks of a `bytes` picture each after its
// stream information.
std::string withFlacPictures(const std::string& flac, int count, std::size_t bytes) {
    const auto be = [](std::size_t v, int width) {
        std::string b;
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xFF);
        return b;
    };
    // Front cover, its MIME type, no description, 1 × 1, 24 bits, the picture.
    const std::string picture = be(3, 4) + be(10, 4) + "image/jpeg" + be(0, 4) + be(1, 4) + be(1, 4) + be(24, 4) +
                                be(0, 4) + be(bytes, 4) + std::string(bytes, '\xFF');
    std::string blocks;
    for (int i = 0; i < count; ++i)  // PICTURE, never the last block: the encoder's own blocks follow
        blocks += '\x06' + be(picture.size(), 3) + picture;
    const std::size_t info = 4 + 4 + 34;  // "fLaC", the header and body of STREAMINFO
    return flac.substr(0, info) + blocks + flac.substr(info);
}

// `mp4` (its movie box last, as the ffmpeg command writes it) with a cover
// picture of `bytes` in its movie's user data.
std::string withMp4Cover(const std::string& mp4, std::size_t bytes) {
    const auto be32 = [](std::size_t v) {
        std::string b;
        for (int shift = 24; shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xFF);
        return b;
    };
    const auto box = [&](const char* type, const std::string& body) { return be32(8 + body.size()) + type + body; };
    const std::string udta = box("udta", box("meta", std::string(4, '\0') +
                                                          box("ilst", box("covr", box("data", be32(13) + be32(0) +
                                                                                                   std::string(bytes, '\xFF'))))));
    const std::size_t moov = mp4.rfind("moov") - 4;
    std::string out = mp4 + udta;
    const std::string size = be32(mp4.size() - moov + udta.size());
    out.replace(moov, 4, size);
    return out;
}

TEST_F(DamagedSourceTest, LargeMetadataOfFlacAndMp4IsSkippedWithANote) {
    struct Row {
        const char* file;
        const char* options;
        std::function<std::string(const std::string&)> addMetadata;
        const char* note;
    };
    const Row rows[] = {
        {"pictures.flac", "-c:a flac", [](const std::string& b) { return withFlacPictures(b, 2, 9'000'000); },
         "付加情報（18.0 MB）"},
        {"small.flac", "-c:a flac", [](const std::string& b) { return withFlacPictures(b, 2, 100'000); }, nullptr},
        {"cover.m4a", "-c:a aac", [](const std::string& b) { return withMp4Cover(b, 17'000'000); },
         "付加情報（17.0 MB）"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const fs::path source = in / row.file;
        test::encode(source, kTone, 44100, 1, row.options, kSeconds);
        test::writeBytes(source, row.addMetadata(test::readBytes(source)));
        const ImportResult r = import(source, "META" + std::to_string(++number) + ".WAV");
        ASSERT_TRUE(r.imported()) << r.failure;
        EXPECT_NEAR(r.seconds, kSeconds, 0.001);
        if (row.note)
            EXPECT_THAT(r.notes, ::testing::Contains(HasSubstr(row.note)));
        else
            EXPECT_THAT(r.notes, ::testing::Not(::testing::Contains(HasSubstr("付加情報"))));
    }
}

}  // namespace
}  // namespace vexa
