/*
 * Converts one audio file into a PCM WAVE file in two passes through a scratch file. ImportFile
 * opens the source with FirstPass and picks the output format. FirstPass::run then decodes the
 * source, mixes the channels down, resamples, and writes float frames to the scratch file while
 * metering loudness and true peak. If averaging cancelled the channels, the source is reopened and
 * run again using its first channel. chooseGain derives a gain from those measurements, and
 * audibleSpan can narrow the frames to the audible part. A second pass reads that range back,
 * applies gain and dither, and writes a header and bytes into a FileReplacement that is committed
 * only at the end.
 */
#include "core/import/ImportFile.h"

#include "core/files/FileReplacement.h"
#include "core/files/SameFile.h"
#include "core/files/ScratchFile.h"
#include "core/import/BackgroundMeter.h"
#include "core/import/PcmWriter.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vexa {
namespace fs = std::filesystem;
namespace {

// Frames per decoder read and per scratch-file read; each buffer holds this many frames times its
// channel count.
constexpr std::size_t kBlockFrames = 16384;
// The first pass reports the decoder position times this value, and the second pass fills the
// rest, from 0.85 to 1.0.
constexpr double kFirstPassShare = 0.85;  // of one file's part of the bar
// FirstPass::open refuses sources with more channels than this, or fewer than one.
constexpr int kMaxChannels = 64;
// Mean square (full scale 1.0) below which a channel counts as silent when
// the mix is compared with it.
constexpr double kAudibleMeanSquare = 1e-8;
// The mix of the channels at least this much weaker than the channels
// themselves (10 dB) means they cancel out: opposite in phase.
constexpr double kCancellingRatio = 0.1;

// ImportFile uses Average when several source channels go to mono output, Copy otherwise, and
// FirstChannel only for the rerun after the channels cancelled.
enum class Mix { Copy, Average, FirstChannel };

// Maps the fraction done for one file onto its integer slice [from, to] of the shared progress
// bar.
class ShareProgress {
public:
    ShareProgress(Progress& progress, ProgressShare share) : progress_(progress), share_(share) {}
    void at(double fraction) {
        fraction = std::clamp(fraction, 0.0, 1.0);
        // Example: with from 20 and to 40, a fraction of 0.5 gives 20 + int(20 × 0.5) = 30. The
        // clamp keeps any fraction inside the slice.
        const int value = share_.from + static_cast<int>((share_.to - share_.from) * fraction);
        // Only changes are sent on; because last_ starts at -1, a first value of 0 is still sent.
        if (value != last_) {
            last_ = value;
            progress_.setValue(value);
        }
    }
    bool stopRequested() { return progress_.stopRequested(); }

private:
    Progress& progress_;
    ProgressShare share_;
    int last_ = -1;
};

// How a pass ended: Stopped when the user asked to stop, Failed with FirstPass::failure set to the
// message.
enum class PassEnd { Done, Stopped, Failed };

std::string quoted(const fs::path& path) { return "「" + path.string() + "」"; }

std::string secondsText(double seconds) { return numfmt::format(seconds, "0.00"); }

// Conversions between amplitude ratio and decibels: 0.5 gives about −6.02 dB, and fromDb(−6.02)
// gives about 0.5; toDb(0) is minus infinity.
double toDb(double linear) { return 20.0 * std::log10(linear); }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

// The first pass: source → mix → resampler → meter and scratch file.
class FirstPass {
public:
    // Keeps references to the paths, backend, scratch file and progress, so all of them must
    // outlive the pass. open() must succeed before info() or run() is called, because both
    // dereference decoder_.
    FirstPass(const fs::path& source, const fs::path& destination, AudioBackend& backend, ScratchFile& scratch,
              ShareProgress& progress)
        : source_(source), destination_(destination), backend_(backend), scratch_(scratch), progress_(progress) {}

    // Opens the source; false with `failure` set when it cannot be decoded.
    bool open() {
        // Each call replaces any earlier decoder with a new one, which the first-channel rerun
        // relies on to read from the start again.
        DecoderOpening opening = backend_.openDecoder(source_);
        decoder_ = std::move(opening.decoder);
        if (!decoder_) {
            // With no decoder, the backend's reason follows the source name, or a generic reason
            // if the backend gave none.
            failure = quoted(source_) + "は取り込めません。\n" + reasonOf(opening.failure);
            return false;
        }
        const AudioSourceInfo& info = decoder_->info();
        // Zero channels, more than 64 channels, or a zero rate would break the buffer sizes and
        // rate ratios that run() uses.
        if (info.channels < 1 || info.channels > kMaxChannels || info.sampleRate == 0) {
            failure = quoted(source_) + "は取り込めません。\n音声のチャンネル数か周波数が読み取れません。";
            return false;
        }
        return true;
    }

    const AudioSourceInfo& info() const { return decoder_->info(); }

    // Decodes the whole source once. Each block goes through mixDown, then the resampler if there
    // is one, then emit, which meters it and appends it to the scratch file. All counters and the
    // scratch file are reset first, so a second run on the same pass starts from nothing.
    // Afterwards frames is the length at the output rate, and loudness and truePeak hold the
    // meter's results.
    PassEnd run(const ImportFormat& format, Mix mix) {
        const AudioSourceInfo& in = decoder_->info();
        const int inChannels = in.channels;
        const int outChannels = format.channels;
        frames = 0;
        sourceFrames = 0;
        channelEnergy = 0;
        mixEnergy = 0;
        // The largest frame count that a WAVE file of this bit depth and channel count can hold;
        // emit refuses to go past it.
        maxFrames_ = MaxPcmFrames(format.bits, outChannels);
        if (!scratch_.resize(0))
            return scratchFailed();
        std::unique_ptr<Resampler> resampler;
        if (in.sampleRate != format.rate)
            resampler = backend_.makeResampler(in.sampleRate, format.rate, outChannels);
        // A new meter for every run, so a rerun carries over nothing from the first run.
        meter_ = std::make_unique<BackgroundMeter>(backend_.makeMeter(format.rate, outChannels, true), outChannels);
        // frameBytes() reads this, so it has to be set before the first emit.
        channels_ = outChannels;

        std::vector<float> block(kBlockFrames * static_cast<std::size_t>(inChannels));
        std::vector<float> mixed(kBlockFrames * static_cast<std::size_t>(outChannels));
        std::vector<float> resampled;
        for (;;) {
            if (progress_.stopRequested())
                return PassEnd::Stopped;
            // read returns a count of frames, not samples. A result of 0 ends the loop; failure()
            // afterwards tells a read error apart from the end of the data.
            const std::size_t n = decoder_->read(block.data(), kBlockFrames);
            if (n == 0)
                break;
            sourceFrames += n;
            mixDown(block.data(), n, inChannels, outChannels, mix, mixed.data());
            if (resampler) {
                resampled.clear();
                resampler->process(mixed.data(), n, resampled);
                // The number of samples the resampler gives varies from block to block; dividing
                // by the channel count gives frames.
                if (!emit(resampled.data(), resampled.size() / static_cast<std::size_t>(outChannels)))
                    return PassEnd::Failed;
            } else if (!emit(mixed.data(), n)) {
                return PassEnd::Failed;
            }
            // The decoder position is scaled into the first 85% of this file's share.
            progress_.at(decoder_->position() * kFirstPassShare);
        }
        // A failure reason after the loop means decoding stopped early. The message gives the time
        // reached: for example, 44100 frames at 22050 Hz shows as 2.00 seconds.
        if (const std::string reason = decoder_->failure(); !reason.empty()) {
            failure = quoted(source_) + "は " + secondsText(static_cast<double>(sourceFrames) / in.sampleRate) +
                      " 秒のところから読めません。\n" + reasonOf(reason);
            return PassEnd::Failed;
        }
        // Checked after the decoder's reason, so a read error is reported rather than an empty
        // file.
        if (sourceFrames == 0) {
            failure = quoted(source_) + "には音声がありません。";
            return PassEnd::Failed;
        }
        // Flushes the samples the resampler still holds after the last block.
        if (resampler) {
            resampled.clear();
            resampler->finish(resampled);
            if (!emit(resampled.data(), resampled.size() / static_cast<std::size_t>(outChannels)))
                return PassEnd::Failed;
        }
        // The length kept to the frame: what the resampler gives may differ by
        // a frame or so from the source's length at the new rate.
        const auto expected = static_cast<std::uint64_t>(
            std::llround(static_cast<double>(sourceFrames) * format.rate / in.sampleRate));
        // Example: 44100 source frames converted from 44100 Hz to 22050 Hz expect 22050 frames. If
        // 22051 were written, the scratch file is truncated; if 22049, one frame of zeros is
        // appended through emit, so the meter sees it as well.
        if (frames > expected) {
            if (!scratch_.resize(expected * frameBytes()))
                return scratchFailed();
            frames = expected;
        } else if (frames < expected) {
            const std::vector<float> zeros((expected - frames) * static_cast<std::size_t>(outChannels), 0.0f);
            if (!emit(zeros.data(), expected - frames))
                return PassEnd::Failed;
        }
        // loudness and truePeak stay empty when the meter reports none, and chooseGain handles
        // that case.
        const LoudnessMeter& measured = meter_->finish();
        loudness = measured.integratedLoudness();
        truePeak = measured.truePeak();
        return PassEnd::Done;
    }

    // After run(): the mix of two or more channels into one cancelled them.
    bool cancelled(int inChannels) const {
        if (sourceFrames == 0)
            return false;
        const double channelMeanSquare = channelEnergy / (static_cast<double>(sourceFrames) * inChannels);
        const double mixMeanSquare = mixEnergy / static_cast<double>(sourceFrames);
        return channelMeanSquare > kAudibleMeanSquare && mixMeanSquare < kCancellingRatio * channelMeanSquare;
    }

    // Set whenever open() returns false or run() returns Failed; ImportFile passes it on as the
    // user's message.
    std::string failure;
    std::uint64_t frames = 0;        // in the scratch file, at the output rate
    std::uint64_t sourceFrames = 0;  // decoded
    double channelEnergy = 0;        // sum of squares of every source sample (averaging only)
    double mixEnergy = 0;            // sum of squares of the mix
    std::optional<double> loudness;
    std::optional<double> truePeak;

private:
    std::uint64_t frameBytes() const { return static_cast<std::uint64_t>(channels_) * sizeof(float); }

    static std::string reasonOf(const std::string& decoderReason) {
        return decoderReason.empty() ? std::string("音声として読めません。") : "理由：" + decoderReason;
    }

    // Fills out with n frames of outChannels samples each. Only the Average branch adds to
    // channelEnergy and mixEnergy: it sums each block in double and then adds the sums to the
    // totals.
    void mixDown(const float* in, std::size_t n, int inChannels, int outChannels, Mix mix, float* out) {
        if (mix == Mix::Copy || inChannels == outChannels) {
            std::copy(in, in + n * static_cast<std::size_t>(inChannels), out);
            return;
        }
        if (mix == Mix::FirstChannel) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = in[i * static_cast<std::size_t>(inChannels)];
            return;
        }
        // Example: the frame (0.5, −0.5) mixes to (0.5 − 0.5) × 0.5 = 0 but adds 0.5 to
        // channelEnergy; cancelled() detects this case.
        const float share = 1.0f / static_cast<float>(inChannels);
        double channels = 0;
        double mixed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float* frame = in + i * static_cast<std::size_t>(inChannels);
            float sum = 0;
            for (int c = 0; c < inChannels; ++c) {
                sum += frame[c];
                channels += static_cast<double>(frame[c]) * frame[c];
            }
            out[i] = sum * share;
            mixed += static_cast<double>(out[i]) * out[i];
        }
        channelEnergy += channels;
        mixEnergy += mixed;
    }

    // Meters count frames and appends them to the scratch file. The length limit is checked before
    // anything is written, so a refused block leaves both the scratch file and the meter
    // unchanged.
    bool emit(const float* data, std::size_t count) {
        if (count == 0)
            return true;
        if (frames + count > maxFrames_) {
            failure = quoted(source_) + "は長すぎて、1つのWAVEファイルに収まりません。";
            return false;
        }
        meter_->add(data, count);
        if (!scratch_.append(data, count * frameBytes())) {
            scratchFailed();
            return false;
        }
        frames += count;
        return true;
    }

    // Reports the scratch file's error as a failure to write the destination.
    PassEnd scratchFailed() {
        failure = WriteResult::fromError(scratch_.error(), destination_).message;
        return PassEnd::Failed;
    }

    // References to the caller's paths, which must outlive the pass.
    const fs::path& source_;
    const fs::path& destination_;
    AudioBackend& backend_;
    ScratchFile& scratch_;
    ShareProgress& progress_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::unique_ptr<BackgroundMeter> meter_;
    int channels_ = 1;
    std::uint64_t maxFrames_ = 0;
};

// The linear gain that brings the measured loudness to the target without the
// true peak passing the ceiling, as the result records it.
void chooseGain(const ImportOptions& options, const ImportFormat& format, const FirstPass& pass,
                ImportResult& result) {
    // loudnessBefore is recorded even when no normalisation was asked for.
    result.loudnessBefore = pass.loudness;
    if (!options.loudnessTarget)
        return;
    if (!pass.loudness) {
        result.notes.push_back("音が小さすぎて音量を測れないため、音量は揃えていません。");
        return;
    }
    // The gain in dB: a target of −18 with a measured −24 gives +6.
    double gain = *options.loudnessTarget - *pass.loudness;
    if (pass.truePeak) {
        // The dither and the rounding may add up to one and a half steps to
        // any sample: the ceiling leaves room for them.
        const double step = format.bits == 8 ? 1.0 / 128.0 : 1.0 / 32768.0;
        // Example for 16 bits with a −1 dBTP ceiling: fromDb(−1) ≈ 0.891, and subtracting two
        // steps of 1/32768 leaves ≈ 0.891. The max keeps the room at least one step wide.
        const double room = std::max(fromDb(options.peakCeiling) - 2.0 * step, step);
        // How far the measured true peak may rise: a true peak of −3 dBTP under a room of about
        // −1.0 dB allows about +2 dB, so a +6 dB target gain is cut down to that.
        const double peakGain = toDb(room) - *pass.truePeak;
        if (peakGain < gain) {
            gain = peakGain;
            result.limitedByPeak = true;
            result.notes.push_back("ピークの上限（" + DecibelText(options.peakCeiling, "dBTP") +
                                   "）を超えないよう、音量を目標より小さくしました。");
        }
    }
    // Reached only with a measured loudness; the early returns leave gainDb untouched.
    result.gainDb = gain;
}

// A half-open frame range [begin, end) in the scratch file.
struct Span {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// The frames from the first to the last that reach the silence threshold in
// the result, widened by the kept time on both sides; none when no frame does.
std::optional<Span> audibleSpan(const ScratchFile& scratch, std::uint64_t frames, int channels, std::uint32_t rate,
                                double gain, bool& readFailed) {
    // The scratch samples have no gain applied yet, so the −50 dBFS threshold (≈0.00316) is
    // divided by the gain to find the samples that will reach it after gain. With a gain of 2 the
    // threshold becomes ≈0.00158.
    const float threshold = static_cast<float>(fromDb(kSilenceThreshold) / gain);
    const std::size_t width = static_cast<std::size_t>(channels);
    std::vector<float> block(kBlockFrames * width);
    // Reads count frames starting at from and returns the first frame (forward) or the last frame
    // (backward) in which any channel reaches the threshold. A read failure sets readFailed and
    // returns none, which stops both scans.
    auto loud = [&](std::uint64_t from, std::uint64_t count, bool forward) -> std::optional<std::uint64_t> {
        if (!scratch.readAt(from * width * sizeof(float), block.data(), count * width * sizeof(float))) {
            readFailed = true;
            return std::nullopt;
        }
        for (std::uint64_t k = 0; k < count; ++k) {
            const std::uint64_t i = forward ? k : count - 1 - k;
            for (std::size_t c = 0; c < width; ++c)
                if (std::fabs(block[i * width + c]) >= threshold)
                    return from + i;
        }
        return std::nullopt;
    };
    std::optional<std::uint64_t> first;
    // Scans forward block by block until the first loud frame, or until a read fails.
    for (std::uint64_t at = 0; at < frames && !first && !readFailed; at += kBlockFrames)
        first = loud(at, std::min<std::uint64_t>(kBlockFrames, frames - at), true);
    if (!first)
        return std::nullopt;
    std::optional<std::uint64_t> last;
    // Scans backward from the end but never below first. Since first is itself loud, the last loud
    // frame is found unless a read fails.
    for (std::uint64_t end = frames; end > *first && !last && !readFailed;) {
        const std::uint64_t count = std::min<std::uint64_t>(kBlockFrames, end - *first);
        last = loud(end - count, count, false);
        end -= count;
    }
    // Empty here only after a read failure.
    if (!last)
        return std::nullopt;
    // The kept time in frames: 0.05 s is 2205 frames at 44100 Hz.
    const auto keep = static_cast<std::uint64_t>(std::llround(kSilenceKeptSeconds * rate));
    // Widens the span by keep on both sides and clamps it to [0, frames]: first 5000 and last 9000
    // with keep 2205 give [2795, 11206).
    return Span{*first > keep ? *first - keep : 0, std::min(frames, *last + 1 + keep)};
}

}  // namespace

ImportResult ImportFile(const fs::path& source, const fs::path& destination, const ImportOptions& options,
                        AudioBackend& backend, Progress& progress, ProgressShare share) {
    ImportResult result;
    result.source = source.string();
    ShareProgress bar(progress, share);
    // Shows the start of this file's share before any work begins.
    bar.at(0);
    // Refused before anything is opened, because writing the destination would replace the source
    // being read.
    if (IsSameFile(source, destination)) {
        result.failure = quoted(destination) + "は取り込む元のファイルです。別の名前を指定してください。";
        return result;
    }
    // A bare file name has no parent path, so the current folder is used. The scratch file is
    // offered the destination's folder and the system temporary folder; an error finding the
    // latter is ignored.
    const fs::path folder = destination.parent_path().empty() ? fs::path(".") : destination.parent_path();
    std::error_code ec;
    ScratchFile scratch({folder, fs::temp_directory_path(ec)});
    if (!scratch.isOpen()) {
        result.failure = WriteResult::fromError(scratch.error(), destination).message;
        return result;
    }

    FirstPass pass(source, destination, backend, scratch, bar);
    if (!pass.open()) {
        result.failure = pass.failure;
        return result;
    }
    // The format depends on the decoder's info, so it can only be chosen after open().
    FormatChoice choice = ChooseImportFormat(options, pass.info());
    result.format = choice.format;
    result.notes = std::move(choice.notes);
    // The format choice's notes come first, then any notes the decoder reported.
    result.notes.insert(result.notes.end(), pass.info().notes.begin(), pass.info().notes.end());
    const int inChannels = pass.info().channels;
    // Average only when several channels go to mono; every other case copies the channels as they
    // are.
    Mix mix = inChannels > 1 && result.format.channels == 1 ? Mix::Average : Mix::Copy;
    PassEnd end = pass.run(result.format, mix);
    // The rerun happens only after a completed Average pass whose channels cancelled. Its result
    // replaces the first one, and a stopped or failed first pass goes straight to the checks
    // below.
    if (end == PassEnd::Done && mix == Mix::Average && pass.cancelled(inChannels)) {
        // Averaging channels opposite in phase leaves next to nothing: one
        // channel is taken instead, read again from the start.
        if (!pass.open()) {
            result.failure = pass.failure;
            return result;
        }
        mix = Mix::FirstChannel;
        end = pass.run(result.format, mix);
        result.notes.push_back("左右の音が逆位相で、混ぜると打ち消し合うため、左チャンネルだけを使いました。");
    }
    if (end == PassEnd::Stopped) {
        result.status = ImportStatus::Stopped;
        return result;
    }
    if (end == PassEnd::Failed) {
        result.failure = pass.failure;
        return result;
    }

    chooseGain(options, result.format, pass, result);
    // The dB gain as a linear factor; for example, +6 dB ≈ 1.995.
    const auto gain = static_cast<float>(fromDb(result.gainDb));
    const int channels = result.format.channels;
    // Without trimming, every frame of the scratch file is written.
    Span span{0, pass.frames};
    if (options.trim) {
        bool readFailed = false;
        const auto audible = audibleSpan(scratch, pass.frames, channels, result.format.rate, gain, readFailed);
        if (readFailed) {
            result.failure = WriteResult::fromError(scratch.error(), destination).message;
            return result;
        }
        if (!audible) {
            result.notes.push_back("全体が無音のため、無音の切り詰めはしていません。");
        } else if (audible->begin > 0 || audible->end < pass.frames) {
            span = *audible;
            const double rate = result.format.rate;
            result.notes.push_back("先頭 " + secondsText(span.begin / rate) + " 秒と末尾 " +
                                   secondsText((pass.frames - span.end) / rate) + " 秒の無音を切り詰めました。");
        }
    }

    // The second pass: gain, dither, bytes, into the destination.
    FileReplacement out(destination);
    // The destination is opened only after the first pass, the gain and the trim have all
    // succeeded.
    if (!out.isOpen()) {
        result.failure = out.result().message;
        return result;
    }
    // The header needs the final frame count first, and the span has already fixed it.
    const std::uint64_t frames = span.end - span.begin;
    const auto header = PcmWaveHeader(result.format.rate, result.format.bits, channels, frames);
    if (!out.write(header.data(), header.size())) {
        result.failure = out.result().message;
        return result;
    }
    // Converts float samples to the chosen bit depth with dither and counts the samples that
    // clipped.
    DitheredQuantizer quantizer(result.format.bits);
    // The written sound's loudness is measured again; its true peak is the
    // first pass's scaled by the gain (the rounding lies within the room the
    // ceiling left), which spares a second true-peak meter, the dearest part.
    auto meter = backend.makeMeter(result.format.rate, channels, false);
    const std::size_t width = static_cast<std::size_t>(channels);
    std::vector<float> block(kBlockFrames * width);
    std::vector<float> quantized(kBlockFrames * width);
    std::vector<std::uint8_t> bytes;
    // Reads the span block by block from the scratch file; each block is gained, quantised,
    // metered in its quantised form, and written.
    for (std::uint64_t at = span.begin; at < span.end;) {
        if (bar.stopRequested()) {
            // The partial output is abandoned rather than committed.
            out.abandon();
            result.status = ImportStatus::Stopped;
            return result;
        }
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockFrames, span.end - at));
        if (!scratch.readAt(at * width * sizeof(float), block.data(), count * width * sizeof(float))) {
            result.failure = WriteResult::fromError(scratch.error(), destination).message;
            return result;
        }
        bytes.clear();
        // convert takes the sample count (frames × channels) and the gain, appends the bytes, and
        // fills quantized with the written values, which the meter reads as count frames.
        quantizer.convert(block.data(), count * width, gain, bytes, quantized.data());
        meter->add(quantized.data(), count);
        if (!out.write(bytes.data(), bytes.size())) {
            result.failure = out.result().message;
            return result;
        }
        at += count;
        // Example: 10000 of 40000 frames done gives 0.85 + 0.15 × 0.25 = 0.8875. The max keeps the
        // divisor from being zero.
        bar.at(kFirstPassShare + (1.0 - kFirstPassShare) * static_cast<double>(at - span.begin) /
                                     static_cast<double>(std::max<std::uint64_t>(frames, 1)));
    }
    // The output exists only after a successful commit; every earlier failure return leaves it
    // uncommitted.
    if (const WriteResult written = out.commit(); !written) {
        result.failure = written.message;
        return result;
    }
    if (quantizer.clipped() > 0)
        result.notes.push_back("音が大きすぎてクリップしたサンプルが " + std::to_string(quantizer.clipped()) +
                               " 個あります。");
    result.status = ImportStatus::Imported;
    result.output = destination.string();
    result.seconds = static_cast<double>(frames) / result.format.rate;
    result.loudnessAfter = meter->integratedLoudness();
    // Derived, not measured: −3 dBTP before with +2 dB of gain is reported as −1 dBTP.
    if (pass.truePeak)
        result.truePeakAfter = *pass.truePeak + result.gainDb;
    bar.at(1.0);
    return result;
}

}  // namespace vexa
