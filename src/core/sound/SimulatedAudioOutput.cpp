/*
 * Fakes sound playback on a tick clock. open measures the file's length, play records the start
 * tick, and stopped compares the elapsed ticks, times the tick length, with that length. Only
 * advance moves time, so a caller polling stopped must advance between polls. starts_ keeps every
 * play for later inspection.
 */
#include "core/sound/SimulatedAudioOutput.h"

#include "core/sound/WaveInspection.h"

#include <algorithm>
#include <system_error>

namespace vexa {

SimulatedAudioOutput::SimulatedAudioOutput(Measure measure, int tickMilliseconds, Exists exists)
    : measure_(std::move(measure)), exists_(std::move(exists)), tickMilliseconds_(tickMilliseconds) {
    if (!measure_)
        measure_ = [](const std::filesystem::path& path) { return GetWaveLength(path); };
    if (!exists_)
        exists_ = [](const std::filesystem::path& path) {
            std::error_code ec;
            return std::filesystem::is_regular_file(path, ec);
        };
}

AudioResult SimulatedAudioOutput::open(const std::filesystem::path& file) {
    // Opening always closes the previous file first, so a failed open leaves nothing open.
    close();
    if (!exists_(file))
        return {AudioFault::FileMissing, file.string()};
    const long long length = measure_(file);
    // A negative measure means the length could not be measured, and the file is refused.
    if (length < 0)
        return {AudioFault::Unplayable, "再生時間を測れません"};
    file_ = file;
    length_ = length;
    return {};
}

AudioResult SimulatedAudioOutput::play() {
    if (file_.empty())
        return {AudioFault::OutputFailed, "ファイルが開かれていません"};
    playing_ = true;
    playedAt_ = tick_;
    starts_.push_back({file_, tick_});
    return {};
}

bool SimulatedAudioOutput::stopped() {
    if (!playing_)
        return true;
    // For example, with 50 ms ticks and a length of 120: after 2 ticks, 100 < 120, so it is still
    // playing; after 3 ticks, 150 ≥ 120, so it has stopped.
    const long long elapsed = static_cast<long long>(tick_ - playedAt_) * tickMilliseconds_;
    if (elapsed < length_)
        return false;
    playing_ = false;
    return true;
}

long SimulatedAudioOutput::quietTicks() const {
    if (!playing_)
        return 0;
    // stopped() holds from the first tick whose time since the play reaches the length.
    const long long step = tickMilliseconds_ > 0 ? tickMilliseconds_ : 1;
    // Rounding the division up gives the first tick at which stopped holds. With length 120, step
    // 50 and a play at tick 10, due is 13. At tick 10 that leaves 2 quiet ticks.
    const long long due = static_cast<long long>(playedAt_) + (length_ + step - 1) / step;
    return static_cast<long>(std::max(0LL, due - tick_ - 1));
}

// close keeps tick_ and starts_, so the clock and the play record outlive each file.
void SimulatedAudioOutput::close() {
    file_.clear();
    playing_ = false;
    length_ = 0;
}

}  // namespace vexa
