/*
 * Drives one test run tick by tick. start() loads a Test Table and marks the requested row to
 * begin at the first tick. Each tick() then advances the line, LED-phase and BUZZER-phase clocks,
 * begins a waiting line, turns the blinks, ends outputs whose time has passed, and follows the
 * line's voices through the AudioOutput. Every change goes to the TestRunView, and a refusal met
 * during a tick is kept in pending_ and handed back from that tick. quietTicks() and skip() let a
 * caller jump over ticks that would change nothing, so they read the same clocks tick() does.
 */
#include "core/editor/TestRun.h"

#include "core/editor/GridColumns.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace vexa {
namespace {

// A Pattern Time text as seconds; a text that is not a number counts as 0.
double patternSeconds(const std::string& text) { return numfmt::parseNumber(text).value_or(0); }

// The picture of a lit phase: any column other than the LED column gets the BUZZER picture.
StatePicture litPicture(int col) { return col == gridcol::kLedPicture ? StatePicture::Led : StatePicture::Buzzer; }

// The blink of one output: when its phase has lasted longer than the
// pattern's on (phase 0) or off (phase 1) time, the phase turns.
struct Blink {
    int col;
    std::int16_t type;
    // A reference, so a Blink must not outlive the PatternTimes it was built from; each one here
    // is made and used within a single call.
    const std::array<PatternTime, 3>& patterns;
};

// The pattern time of the phase, or nothing when the type does not blink.
std::optional<double> phaseSeconds(const Blink& b, int phase) {
    // Only types 2, 3 and 4 blink, using Pattern Times 0, 1 and 2: type 3 in phase 1 reads the off
    // text of patterns[1]. Types below 2 or above 4 give nothing, so the output stays as beginLine
    // showed it.
    const int p = b.type - 2;
    if (b.type < 2 || p >= 3)
        return std::nullopt;
    const PatternTime& pattern = b.patterns[static_cast<std::size_t>(p)];
    return patternSeconds(phase == 0 ? pattern.on : pattern.off);
}

bool turns(const Blink& b, int phase, long ticks) {
    const auto seconds = phaseSeconds(b, phase);
    // Strictly greater, so a phase of 0.5 s turns at the first tick whose float clock exceeds 0.5,
    // not at one that equals it.
    return seconds && *seconds < static_cast<double>(TestClockValue(ticks));
}

// Ticks from a clock at `ticks` to the first at which it passes `limit`.
long ticksUntilPast(std::optional<double> limit, long ticks) {
    if (!limit)
        return kTestClockNever;
    const long past = TestClockTicksPast(*limit);
    // At least 1, because a limit already passed (past ≤ ticks) is acted on at the next tick. For
    // example, past 11 with the clock at 4 gives 7.
    return past == kTestClockNever ? past : std::max(1L, past - ticks);
}

Refusal unplayable(const TestVoice& voice, const AudioResult& result) {
    // With no Source path, the voice is named by its File name and given the fixed reason for a
    // name that no Sound Entry has. Otherwise the path and the output's fault text are shown.
    const std::string file = voice.path.empty() ? voice.fileName : voice.path.string();
    const std::string reason = voice.path.empty() ? "Sound登録にない音声です。" : AudioFaultText(result);
    Refusal refusal;
    refusal.text = "音声ファイル「" + file + "」を再生できないため、テストを終了しました。\n" + reason;
    return refusal;
}

}  // namespace

TestRun::TestRun(AudioOutput& output, TestRunView& view, VoiceDescriber describe)
    : output_(output), view_(view), describe_(std::move(describe)) {
    // An empty describer falls back to DescribeTestVoice, so playVoice can always call describe_.
    if (!describe_)
        describe_ = [](const std::filesystem::path& path) { return DescribeTestVoice(path); };
}

bool TestRun::startOrStop(int row, TestEntry entry, const PatternTimes& patterns, const TablePreparation& prepare) {
    if (running_) {
        // Stopping never calls prepare(), so a Check Sheet refusal is never shown for a Stop.
        stop();
        return false;
    }
    std::optional<TestTable> table = prepare();
    return table && start(std::move(*table), row, entry, patterns);
}

bool TestRun::start(TestTable table, int row, TestEntry entry, const PatternTimes& patterns) {
    // Neither case touches the view.
    if (running_ || !table.anyActive())
        return false;
    table_ = std::move(table);
    patterns_ = patterns;
    sheetTest_ = entry == TestEntry::Sim;
    running_ = true;
    ticks_ = 0;
    // The three clocks and the line flags are reset by beginLine at the first tick. nextRow_
    // carries the requested row into that call.
    currentRow_ = 0;
    nextRow_ = row;
    startLine_ = true;
    testDone_ = false;
    voiceOpen_ = false;
    view_.showTestMode(true, sheetTest_ ? CommandState::SheetTest : CommandState::LineTest);
    return true;
}

void TestRun::stop() {
    if (!running_)
        return;
    running_ = false;
    view_.showState("");
    output_.close();
    voiceOpen_ = false;
    // Before the first tick currentRow_ is 0, a header row, so no row's pictures are touched.
    if (currentRow_ >= kGridHeaderRows) {
        for (int col : {gridcol::kLedPicture, gridcol::kBuzzerPicture, gridcol::kSoundPicture})
            view_.showPicture(currentRow_, col, StatePicture::Idle);
        view_.showPlaying(currentRow_, false);
    }
    view_.showTestMode(false, CommandState::Idle);
}

CheckResult TestRun::tick() {
    if (!running_)
        return std::nullopt;
    ++ticks_;
    // Cleared each tick, so a refusal comes back only from the tick that met it.
    pending_.reset();
    ++lineTicks_;
    ++ledTicks_;
    ++buzzerTicks_;
    if (startLine_) {
        beginLine();
        // beginLine has stopped the run because the first voice could not be played; its refusal
        // is returned at once.
        if (!running_)
            return pending_;
    }
    const TestLine& line = table_.line(currentRow_);
    // Blinks turn before finishOutputs, so an output whose time ends in the same tick is left Idle
    // whatever its blink just showed.
    if (!ledDone_)
        blinkLed(line);
    if (!buzzerDone_)
        blinkBuzzer(line);
    finishOutputs(line);
    if (ledDone_) {
        if (buzzerDone_ && voicesDone_) {  // the line is over
            view_.showPlaying(currentRow_, false);
            // A line ending below kTestScrollRow scrolls the grid: row 40 puts row 12 at the top.
            if (currentRow_ > kTestScrollRow)
                view_.scrollToTop(currentRow_ - (kTestScrollRow - 1));
            // The next tick begins nextRow_, so the following line starts one tick after this one
            // ends.
            startLine_ = true;
        }
        // When no line follows, voicesDone sets testDone_ instead of voicesDone_. The last line
        // therefore ends the run here, and stop() clears its highlight.
        if (buzzerDone_ && testDone_) {  // so is the test
            stop();
            return pending_;
        }
    }
    if (line.hasVoices)
        return followVoices(line);
    // A line without voices reaches voicesDone on every tick, starting from its first.
    voicesDone();
    return pending_;
}

long TestRun::quietTicks() const {
    if (!running_ || startLine_)
        return 0;
    if (ledDone_ && buzzerDone_)  // the line ends when its voices do
        return voicesDone_ || testDone_ ? 0 : kTestClockNever;
    const TestLine& line = table_.line(currentRow_);
    long next = kTestClockNever;
    if (!ledDone_) {
        next = std::min(next, ticksUntilPast(phaseSeconds({gridcol::kLedPicture, line.ledType, patterns_.led}, ledPhase_),
                                             ledTicks_));
        next = std::min(next, ticksUntilPast(line.ledTime, lineTicks_));
    }
    if (!buzzerDone_) {
        next = std::min(next, ticksUntilPast(phaseSeconds({gridcol::kBuzzerPicture, line.buzzerType, patterns_.buzzer},
                                                          buzzerPhase_),
                                             buzzerTicks_));
        next = std::min(next, ticksUntilPast(line.buzzerTime, lineTicks_));
    }
    // next is the tick that changes something, so one fewer ticks pass unchanged: next 1 gives 0.
    return next == kTestClockNever ? next : next - 1;
}

void TestRun::skip(long count) {
    // There are no checks here: a count above quietTicks() would step over a blink or an end
    // unseen.
    ticks_ += count;
    lineTicks_ += count;
    ledTicks_ += count;
    buzzerTicks_ += count;
}

void TestRun::beginLine() {
    startLine_ = false;
    voicesDone_ = ledDone_ = buzzerDone_ = false;
    // The counters were just raised by tick(), so a line's first tick reads its clocks at 0.
    // testDone_ is kept, as it is set only when no line follows.
    lineTicks_ = ledTicks_ = buzzerTicks_ = 0;
    currentRow_ = nextRow_;
    voiceIndex_ = 0;
    const TestLine& line = table_.line(currentRow_);
    // The passes of the voice list still to play, the current one included.
    repeatLeft_ = line.repeat;
    // Only the first row of a run can be inactive here, because later rows come from
    // nextActiveRow. An inactive row takes its ticks without a highlight.
    if (line.active)
        view_.showPlaying(currentRow_, true);
    ledPhase_ = 0;
    if (line.ledTime > 0 && line.ledType > 0)
        view_.showPicture(currentRow_, gridcol::kLedPicture, StatePicture::Led);
    buzzerPhase_ = 0;
    if (line.buzzerTime > 0 && line.buzzerType > 0)
        view_.showPicture(currentRow_, gridcol::kBuzzerPicture, StatePicture::Buzzer);
    if (line.hasVoices) {
        // playVoice may stop the run. stop() has then already set the row idle, so the sound
        // picture is skipped.
        pending_ = playVoice(0);
        if (running_)
            view_.showPicture(currentRow_, gridcol::kSoundPicture, StatePicture::Voice);
    }
}

void TestRun::blinkLed(const TestLine& line) {
    const Blink blink{gridcol::kLedPicture, line.ledType, patterns_.led};
    if (!turns(blink, ledPhase_, ledTicks_))
        return;
    // The phase clock restarts at each turn, so each phase is timed from its own start.
    ledTicks_ = 0;
    ledPhase_ = 1 - ledPhase_;
    view_.showPicture(currentRow_, blink.col, ledPhase_ == 0 ? litPicture(blink.col) : StatePicture::Idle);
}

void TestRun::blinkBuzzer(const TestLine& line) {
    const Blink blink{gridcol::kBuzzerPicture, line.buzzerType, patterns_.buzzer};
    if (!turns(blink, buzzerPhase_, buzzerTicks_))
        return;
    buzzerTicks_ = 0;
    buzzerPhase_ = 1 - buzzerPhase_;
    view_.showPicture(currentRow_, blink.col, buzzerPhase_ == 0 ? litPicture(blink.col) : StatePicture::Idle);
}

void TestRun::finishOutputs(const TestLine& line) {
    // Both ends read the one line clock. A time of 0 ends at the line's second tick, when the
    // clock first reads 0.05.
    const float lineTime = TestClockValue(lineTicks_);
    if (line.ledTime < lineTime && !ledDone_) {
        ledDone_ = true;
        ledTicks_ = 0;
        view_.showPicture(currentRow_, gridcol::kLedPicture, StatePicture::Idle);
    }
    if (line.buzzerTime < lineTime && !buzzerDone_) {
        buzzerDone_ = true;
        buzzerTicks_ = 0;
        view_.showPicture(currentRow_, gridcol::kBuzzerPicture, StatePicture::Idle);
    }
}

CheckResult TestRun::followVoices(const TestLine& line) {
    // A closed sound has no state to ask for: the line's voices are over.
    if (!voiceOpen_ || !output_.stopped())
        return pending_;
    // A stopped voice is closed before the next one is opened.
    view_.showState("");
    output_.close();
    voiceOpen_ = false;
    const int next = voiceIndex_ + 1;
    if (next >= line.playedVoices()) {
        // A Repeat of 0 or 1 plays the list once. Repeat 3 with two voices plays six voices, with
        // repeatLeft_ going 3, 2, 1.
        if (repeatLeft_ < 2) {
            voicesDone();
            return pending_;
        }
        --repeatLeft_;
        voiceIndex_ = 0;
    } else {
        voiceIndex_ = next;
    }
    pending_ = playVoice(voiceIndex_);
    return pending_;
}

void TestRun::voicesDone() {
    view_.showPicture(currentRow_, gridcol::kSoundPicture, StatePicture::Idle);
    if (sheetTest_) {
        // nextActiveRow gives 0 when no active line follows, and 0 is never a line row. Only a
        // sheet test goes on to another line.
        if (const int next = table_.nextActiveRow(currentRow_)) {
            nextRow_ = next;
            voicesDone_ = true;
            return;
        }
    }
    testDone_ = true;
}

CheckResult TestRun::playVoice(int slot) {
    const TestVoice& voice = table_.line(currentRow_).voices[static_cast<std::size_t>(slot)];
    CheckResult shown;
    if (!voice.path.empty()) {
        TestVoiceLabel label = describe_(voice.path);
        // A refusal from the label (a format that cannot be read) is only a note, and the voice is
        // still played.
        if (label.refusal)
            shown = std::move(label.refusal);
        else
            view_.showState(label.text);
    }
    // A voice without a Source path counts as a missing file, so it ends the test without opening
    // the output.
    AudioResult result{AudioFault::FileMissing, ""};
    if (!voice.path.empty()) {
        result = output_.open(voice.path);
        if (result.ok())
            result = output_.play();
    }
    if (!result.ok()) {
        // Any label note is dropped, and the unplayable refusal is returned instead.
        stop();
        return unplayable(voice, result);
    }
    voiceOpen_ = true;
    return shown;
}

}  // namespace vexa
