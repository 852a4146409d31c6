/*
 * Reads and judges WAVE files through RiffFile. readFormat refuses a file without RIFF or a "fmt "
 * chunk, with a body over 18 bytes, or whose data chunk runs past the end; waveLength measures
 * play time; HeaderScanPasses checks the first 512 bytes at fixed offsets. InspectWave gathers all
 * three from one opening, while ReadWaveFormat, GetWaveLength and CheckWaveHeader each open the
 * file themselves.
 */
#include "core/sound/WaveInspection.h"

#include "core/config/Messages.h"
#include "core/sound/RiffFile.h"
#include "core/text/CardNames.h"
#include "core/text/TextRules.h"

#include <algorithm>
#include <cstring>

namespace vexa {

namespace {

constexpr std::uint32_t kMaxFormatSize = 18;
constexpr std::size_t kHeaderScanSize = 512;
constexpr std::size_t kHeaderScanLimit = 255;  // a match must start below this

WaveFormatRead refused(Refusal refusal, const std::filesystem::path& path) {
    // The reason is copied before NamingTheFile puts the name in front, so it holds the refusal's
    // text alone.
    std::string reason = refusal.text;
    return {std::nullopt, NamingTheFile(std::move(refusal), ShownFileName(path)), std::move(reason)};
}

WaveFormatRead refused(int number, const std::filesystem::path& path) { return refused(Refusal::error(number), path); }

WaveFormat decodeFormat(std::string_view body) {
    WaveFormat f;
    f.formatTag = readLe16(body, 0);
    f.channels = readLe16(body, 2);
    f.samplesPerSec = readLe32(body, 4);
    f.avgBytesPerSec = readLe32(body, 8);
    f.blockAlign = readLe16(body, 12);
    f.bitsPerSample = readLe16(body, 14);
    f.extraSize = readLe16(body, 16);
    return f;
}

bool isAcceptedRate(std::uint32_t rate) {
    return std::find(kAcceptedRates.begin(), kAcceptedRates.end(), rate) != kAcceptedRates.end();
}

// First p in [from, kHeaderScanLimit) where `id` starts in the scanned header.
std::optional<std::size_t> scanFor(std::string_view header, std::string_view id, std::size_t from) {
    // HeaderScanPasses calls this only on 512 bytes, so every 4-byte window starting below 255
    // lies inside them.
    for (std::size_t p = from; p < kHeaderScanLimit; ++p)
        if (header.substr(p, 4) == id)
            return p;
    return std::nullopt;
}

}  // namespace

namespace {

WaveFormatRead readFormat(RiffFile& file, const std::filesystem::path& path) {
    const auto riff = file.riff();
    if (!riff)
        return refused(msg::kWaveNotRiff, path);
    const auto fmt = file.findChunk(*riff, "fmt ");
    if (!fmt)
        return refused(msg::kWaveChunkMissing, path);
    // Only bodies of up to 18 bytes, the fields WaveFormat holds, are taken; a larger one is
    // refused before anything is read.
    if (fmt->size > kMaxFormatSize)
        return refused(msg::kWaveUnsupported, path);
    // A body cut short by the end of the file is read as far as it goes.
    const std::string body = file.read(fmt->bodyOffset, fmt->size);
    // A read that returns nothing is refused with its own text under the application's title.
    if (body.empty())
        return refused(Refusal{"mmioRead failed - 0", msg::kAppTitle, MessageIcon::None, {}, -1, -1}, path);
    // Sound data that the header says runs past the end of the file: the file
    // was cut short (a copy broken off, a damaged card). The device would
    // play what follows on the card as sound, or stop.
    if (const auto data = file.findChunk(*riff, "data")) {
        // Clamped at 0, so a body offset past the end gives 0 present bytes instead of wrapping:
        // with file size 50044 and offset 44, present is 50000, and a declared size of 100000 is
        // refused.
        const std::uint64_t present = file.fileSize() - std::min(file.fileSize(), data->bodyOffset);
        if (data->size > present)
            return refused(Refusal{"WAVEファイルが途中で切れています：音のデータは " + std::to_string(data->size) +
                                       " バイトのはずですが、ファイルには " + std::to_string(present) +
                                       " バイトしかありません。壊れたファイルは使えません。",
                                   msg::kTitleError, MessageIcon::Error, {}, -1, -1},
                           path);
    }
    return {decodeFormat(body), std::nullopt, {}};
}

long long waveLength(RiffFile& file) {
    const auto riff = file.riff();
    // Unlike readFormat, this also requires the "WAVE" form type at byte 8.
    if (!riff || file.read(8, 4) != "WAVE")
        return -1;
    const auto fmt = file.findChunk(*riff, "fmt ");
    // Only the first 16 body bytes are decoded; a shorter body gives -1.
    if (!fmt || fmt->size < 16)
        return -1;
    const WaveFormat format = decodeFormat(file.read(fmt->bodyOffset, 16));
    if (format.channels == 0 || format.avgBytesPerSec == 0 || format.blockAlign == 0)
        return -1;
    const auto data = file.findChunk(*riff, "data");
    if (!data)
        return -1;
    // A data size running past the end of the file counts the bytes present.
    const std::uint64_t present = file.fileSize() - std::min(file.fileSize(), data->bodyOffset);
    const std::uint64_t bytes = std::min<std::uint64_t>(data->size, present);
    // Whole milliseconds, rounded down: 88200 data bytes at 44100 bytes per second give 2000, and
    // 100 bytes give 2.
    return static_cast<long long>(bytes * 1000 / format.avgBytesPerSec);
}

}  // namespace

WaveFormatRead ReadWaveFormat(const std::filesystem::path& path) {
    RiffFile file;
    if (!file.open(path))
        return refused(msg::kWaveReadFailed, path);
    return readFormat(file, path);
}

std::optional<WaveFormat> ReadWaveFormat(const std::filesystem::path& path, UserDialogs& dialogs) {
    WaveFormatRead read = ReadWaveFormat(path);
    // Any refusal goes to Passed; the returned format is empty exactly when read.refusal was set.
    Passed(dialogs, read.refusal);
    return read.format;
}

Refusal FileNameRefusal(const std::string& name) {
    return {"「" + name +
                "」はカードで使えないファイル名です。\n"
                "ファイル名は半角文字の8.3形式（名前8文字以内・拡張子3文字以内、記号は一部のみ）にしてください。",
            msg::kTitleConfirm, MessageIcon::Warning, "name", -1, -1};
}

Refusal NamingTheFile(Refusal refusal, const std::string& name) {
    if (!name.empty())
        refusal.text = "「" + name + "」\n" + refusal.text;
    return refusal;
}

std::string ShownFileName(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // A path ending in a separator has no last part, so the whole path is shown.
    return name.empty() ? path.string() : name;
}

CheckResult CheckCardFileName(const std::string& name) {
    // A comma gets its own text; every other fault, NotCp932 and NotEightDotThree included, shares
    // FileNameRefusal.
    switch (CardFileNameFault(name)) {
    case CardNameFault::None:
        return std::nullopt;
    case CardNameFault::Comma:
        return Refusal{"「" + name + "」はカードで使えないファイル名です。\nファイル名に「,」（カンマ）は使えません。",
                       msg::kTitleConfirm, MessageIcon::Warning, "name", -1, -1};
    default:
        return FileNameRefusal(name);
    }
}

CheckResult CheckWaveFormat(const WaveFormat& format, const std::string& path, bool stereoAllowed) {
    std::string folder;
    const std::string name = SplitPath(path, folder);
    // The name rule comes first, so a badly named file is refused for its name even when its
    // format is unusable too.
    if (CheckResult refusal = name.empty() ? std::nullopt : CheckCardFileName(name))
        return refusal;
    // No channel, or more than two, is no stereo file: said as what it is.
    if (format.channels == 0 || format.channels > 2)
        return NamingTheFile(Refusal{"チャンネル数が " + std::to_string(format.channels) +
                                         " のWAVEファイルは使えません（使えるのはモノラル、設定で許可したときはステレオです）。",
                                     msg::kTitleConfirm, MessageIcon::Warning, {}, -1, -1},
                             name);
    if (format.channels != 1 && !stereoAllowed)
        return NamingTheFile(Refusal::warning(msg::kWaveStereo), name);
    if (!isAcceptedRate(format.samplesPerSec))
        return NamingTheFile(Refusal::warning(msg::kWaveRate), name);
    return std::nullopt;
}

namespace {

// The first bytes of the file, as the header scan reads them.
std::string scannedHeader(RiffFile& file) {
    std::string header = file.read(0, kHeaderScanSize);
    // Zero padding makes every opened file, however short, 512 bytes long, so the scan's size
    // check fails only for a header that was never read.
    header.resize(kHeaderScanSize, '\0');
    return header;
}

}  // namespace

bool HeaderScanPasses(std::string_view header, bool stereoAllowed) {
    if (header.size() < kHeaderScanSize || header.compare(0, 4, "RIFF") != 0)
        return false;
    // The search starts at 12, after the RIFF id, size and form type; the form type itself is not
    // compared here.
    const auto p = scanFor(header, "fmt ", 12);
    if (!p)
        return false;
    // Offsets count from the chunk id at p, whose body starts at p + 8: channels sit at p + 10,
    // the rate at p + 12 and bits per sample at p + 22.
    if (readLe16(header, *p + 10) != 1 && !stereoAllowed)
        return false;
    if (!isAcceptedRate(readLe32(header, *p + 12)))
        return false;
    const std::uint16_t bits = readLe16(header, *p + 22);
    if (bits != 8 && bits != 16)
        return false;
    // The "fmt " chunk is taken to be 16 bytes long.
    return scanFor(header, "data", *p + 24).has_value();
}

bool CheckWaveHeader(const std::filesystem::path& path, bool stereoAllowed) {
    RiffFile file;
    if (!file.open(path))
        return false;
    return HeaderScanPasses(scannedHeader(file), stereoAllowed);
}

long long GetWaveLength(const std::filesystem::path& path) {
    RiffFile file;
    return file.open(path) ? waveLength(file) : -1;
}

WaveFacts InspectWave(const std::filesystem::path& path) {
    WaveFacts facts;
    RiffFile file;
    if (!file.open(path)) {
        facts.format = refused(msg::kWaveReadFailed, path);
        if (file.openFault() != InputProblem::Missing)
            facts.openProblem = file.openProblem();
        // A file that exists but could not be opened still counts as regular unless the opening
        // found it missing or not a regular file.
        facts.regularFile = file.openFault() != InputProblem::Missing && file.openFault() != InputProblem::NotRegular;
        return facts;
    }
    facts.opened = true;
    facts.regularFile = true;
    facts.size = file.fileSize();
    // All facts come from this one RiffFile, and the length and header are read even when
    // readFormat refuses the file.
    facts.format = readFormat(file, path);
    facts.lengthMs = waveLength(file);
    facts.header = scannedHeader(file);
    return facts;
}

}  // namespace vexa
