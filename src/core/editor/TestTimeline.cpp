/*
 * Plays a whole test at once by giving TestRun a view that records instead of drawing, and a
 * simulated output whose sounds last their measured lengths. RunTimeline alternates
 * output.advance() and run.tick(). Unless asked to go tick by tick, it then skips the ticks that
 * neither the run's clocks nor a playing sound would change, moving run and output by the same
 * count. The recorder stamps line starts, ends and output switches with the run's tick count, and
 * voice starts are placed on lines afterwards.
 */
#include "core/editor/TestTimeline.h"

#include "core/editor/GridColumns.h"
#include "core/editor/TestRun.h"
#include "core/model/SheetClock.h"
#include "core/sound/WaveInspection.h"

#include <algorithm>

namespace vexa {
namespace {

// Writes down what a test run shows, tick by tick.
class TimelineRecorder : public TestRunView {
public:
    explicit TimelineRecorder(Timeline& timeline) : timeline_(timeline) {}
    // Must be set before the first tick; without it every event is stamped 0.
    void setRun(const TestRun& run) { run_ = &run; }

    void showTestMode(bool, CommandState) override {}
    void showState(const std::string&) override {}
    void scrollToTop(int) override {}

    void showPlaying(int row, bool playing) override {
        if (playing) {
            // endTick 0 marks an open line, since ticks start at 1. The output states restart
            // because beginLine shows the pictures of each new line afresh.
            timeline_.lines.push_back({row, now(), 0, {}, {}, {}});
            ledOn_ = buzzerOn_ = false;
        } else if (TimelineLine* line = open(row)) {
            line->endTick = now();
        }
    }

    void showPicture(int row, int col, StatePicture picture) override {
        TimelineLine* line = open(row);
        if (!line)
            return;
        if (col == gridcol::kLedPicture)
            note(line->led, ledOn_, picture == StatePicture::Led);
        else if (col == gridcol::kBuzzerPicture)
            note(line->buzzer, buzzerOn_, picture == StatePicture::Buzzer);
    }

private:
    long now() const { return run_ ? run_->ticks() : 0; }

    TimelineLine* open(int row) {
        // Only the last line, if it has this row and has not ended, is open. Pictures of an
        // inactive line, which never opened, are dropped.
        if (timeline_.lines.empty() || timeline_.lines.back().row != row || timeline_.lines.back().endTick != 0)
            return nullptr;
        return &timeline_.lines.back();
    }

    // A change undone within the same tick (a blink that turns as the
    // output's time ends) was never seen: it is dropped.
    void note(std::vector<TimelineSwitch>& switches, bool& state, bool on) {
        // A lit LED shown lit again, or Idle shown over Idle, is not a switch.
        if (on == state)
            return;
        state = on;
        // For example, an LED in its dark phase turns lit at tick 40 and its time ends at tick 40:
        // the on is pushed, then the Idle pops it.
        if (!switches.empty() && switches.back().tick == now())
            switches.pop_back();
        else
            switches.push_back({now(), on});
    }

    Timeline& timeline_;
    const TestRun* run_ = nullptr;
    bool ledOn_ = false;
    bool buzzerOn_ = false;
};

// Each voice start belongs to the line playing at its tick.
void placeVoices(Timeline& timeline, const std::vector<SimulatedAudioOutput::Start>& starts) {
    for (const auto& start : starts)
        for (TimelineLine& line : timeline.lines)
            if (start.tick >= line.startTick && start.tick <= line.endTick) {
                line.voices.push_back({start.file.filename().string(), start.tick});
                break;
            }
}

// A line whose LED or BUZZER time is beyond what the clock can count.
Refusal neverEnding(int row) {
    Refusal refusal;
    refusal.text = std::to_string(row - kGridHeaderRows + 1) + "行目のLED／BUZZER時間が長すぎるため、テストが終わりません。";
    return refusal;
}

}  // namespace

// For example, 200 ticks give 10.0 s.
double TickSeconds(long ticks) { return static_cast<double>(ticks) * kTestTickMilliseconds / 1000.0; }

double Timeline::seconds() const { return TickSeconds(ticks); }

TimelineSounds::TimelineSounds(SimulatedAudioOutput::Measure measure) : measure_(std::move(measure)) {}

const TimelineSounds::Known& TimelineSounds::known(const std::filesystem::path& file) {
    // Only the first ask adds and fills an entry; later asks return it unchanged. References into
    // an unordered_map stay valid as it grows, so the returned one may be held.
    auto [at, added] = known_.try_emplace(file.native());
    if (!added)
        return at->second;
    Known& known = at->second;
    if (measure_) {
        std::error_code ec;
        // The error_code overload gives false instead of throwing. A file that is absent gets
        // length -1 without calling measure_.
        known.exists = std::filesystem::is_regular_file(file, ec);
        known.length = known.exists ? measure_(file) : -1;
        known.label = DescribeTestVoice(file);
    } else {
        // One inspection serves existence, length and label; a file that cannot be opened gets
        // length -1.
        const WaveFacts facts = InspectWave(file);
        known.exists = facts.regularFile;
        known.length = facts.opened ? facts.lengthMs : -1;
        known.label = DescribeTestVoice(file, facts);
    }
    return known;
}

bool TimelineSounds::exists(const std::filesystem::path& file) { return known(file).exists; }

long long TimelineSounds::length(const std::filesystem::path& file) { return known(file).length; }

TestVoiceLabel TimelineSounds::label(const std::filesystem::path& file) { return known(file).label; }

Timeline RunTimeline(TestTable table, int row, TestEntry entry, const PatternTimes& patterns,
                     SimulatedAudioOutput::Measure measure) {
    // This cache lives for this one run only.
    TimelineSounds sounds(std::move(measure));
    return RunTimeline(std::move(table), row, entry, patterns, sounds);
}

Timeline RunTimeline(TestTable table, int row, TestEntry entry, const PatternTimes& patterns,
                     TimelineSounds& sounds, TimelineSteps steps) {
    Timeline timeline;
    TimelineRecorder recorder(timeline);
    // Both callbacks and the describer read the same cache, so each file is learnt once per
    // TimelineSounds.
    SimulatedAudioOutput output([&sounds](const std::filesystem::path& file) { return sounds.length(file); },
                                kTestTickMilliseconds,
                                [&sounds](const std::filesystem::path& file) { return sounds.exists(file); });
    TestRun run(output, recorder, [&sounds](const std::filesystem::path& file) { return sounds.label(file); });
    recorder.setRun(run);
    timeline.started = run.start(std::move(table), row, entry, patterns);
    while (run.running()) {
        // The output moves before the run looks, so a sound ending within this tick is seen as
        // stopped by tick().
        output.advance();
        CheckResult shown = run.tick();
        if (shown) {
            // A refusal while the run goes on is a note; one returned as the run ends is the fault
            // that ended it.
            if (run.running())
                timeline.notes.push_back(shown->text);
            else
                timeline.fault = std::move(shown);
        }
        if (steps == TimelineSteps::EveryTick)
            continue;
        // From one change to the next: the ticks between change nothing.
        long quiet = run.quietTicks();
        // The run's clocks cannot see a sound's end, so a playing voice limits the jump to the
        // output's own quiet ticks.
        if (run.voicePlaying())
            quiet = std::min(quiet, output.quietTicks());
        // Nothing would ever change and the loop would not end, so the run is stopped with a fault
        // naming the line.
        if (quiet == kTestClockNever) {
            timeline.fault = neverEnding(run.currentRow());
            run.stop();
        } else if (quiet > 0) {
            // Run and output move by the same count, keeping sound time in step with test ticks.
            run.skip(quiet);
            output.advance(quiet);
        }
    }
    // The tick at which the run stopped, or 0 when it never started.
    timeline.ticks = run.ticks();
    placeVoices(timeline, output.starts());
    return timeline;
}

std::optional<int> SheetWindowSeconds(const SheetHeader& header) {
    const auto start = ClockMinutes(header.startHour, header.startMinute);
    const auto end = ClockMinutes(header.endHour, header.endMinute);
    if (!start || !end)
        return std::nullopt;
    // An end earlier than the start crosses midnight: 22:00 to 06:00 gives 360 + 1440 - 1320 = 480
    // minutes, or 28800 s. Equal times give 0.
    return 60 * (*end >= *start ? *end - *start : *end + kMinutesPerDay - *start);
}

}  // namespace vexa
