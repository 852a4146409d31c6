/*
 * Runs the main window's test: the sound output, the TestRunScreen and the TestRun are made at the
 * first start request and then kept. startOrStop hands TestRun a builder that ends the cell edit,
 * runs Check Sheet and builds the TestTable from the current sheet. Each TmrSim tick advances the
 * host's own clock_ and ticks the run; a warning the tick returns is shown while the timer is
 * paused.
 */
#include "gui/app/TestRunHost.h"

#include "audio/QtAudioOutput.h"
#include "core/editor/TestRun.h"
#include "core/ui/Refusal.h"
#include "gui/app/FrmMain.h"
#include "gui/app/TestRunScreen.h"
#include "gui/editor/FgProgramView.h"

#include <QGuiApplication>
#include <QTimer>

#include <span>

namespace vexa::gui {

TestRunHost::TestRunHost(FrmMain& window, FgProgramView& grid, QLabel& lblState, UserDialogs& dialogs)
    : QObject(&window), window_(window), grid_(grid), lblState_(lblState), dialogs_(dialogs) {
    tmrSim_ = new QTimer(this);
    tmrSim_->setObjectName("TmrSim");
    tmrSim_->setInterval(kTestTickMilliseconds);
    tmrSim_->setTimerType(Qt::PreciseTimer);
    connect(tmrSim_, &QTimer::timeout, this, &TestRunHost::onTick);
}

TestRunHost::~TestRunHost() { stop(); }

void TestRunHost::setAudioOutput(AudioOutput& output) {
    // The run holds the old output, so it is stopped and dropped; the next start builds a new one
    // on `output`.
    stop();
    run_.reset();
    output_ = &output;
}

void TestRunHost::startOrStop(int row, TestEntry entry) {
    if (!run_) {
        if (!output_) {
            auto output = std::make_unique<audio::QtAudioOutput>();
            // The Qt output measures sounds on clock_, which moves 50 ms per tick rather than in
            // real time.
            output->setTimeSource([this] { return clock_; });
            ownOutput_ = std::move(output);
            output_ = ownOutput_.get();
        }
        screen_ = std::make_unique<TestRunScreen>(window_, grid_, lblState_, *tmrSim_);
        run_ = std::make_unique<TestRun>(*output_, *screen_);
    }
    const Project& project = window_.project();
    run_->startOrStop(row, entry, project.patterns, [this, &project, row, entry]() -> std::optional<TestTable> {
        window_.storeSheet();  // ends the cell edit
        // A failed Check Sheet gives nullopt, so no table is built.
        if (!grid_.checkSheet())
            return std::nullopt;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const ProgramSheet& sheet = project.sheets[static_cast<std::size_t>(window_.currentSheet())];
        const auto lines = std::span(sheet.lines).first(static_cast<std::size_t>(grid_.grid().lineCount()));
        TestTable table = BuildTestTable(lines, project.sounds, row, entry);
        QGuiApplication::restoreOverrideCursor();
        return table;
    });
}

void TestRunHost::stop() {
    if (run_)
        run_->stop();
}

void TestRunHost::onTick() {
    clock_ += std::chrono::milliseconds(kTestTickMilliseconds);
    const CheckResult shown = run_ ? run_->tick() : std::nullopt;
    if (!shown)
        return;
    // The test waits while its message is read.
    const bool resume = tmrSim_->isActive();
    tmrSim_->stop();
    ShowRefusal(dialogs_, *shown);
    if (resume && run_->running())
        tmrSim_->start();
}

}  // namespace vexa::gui
