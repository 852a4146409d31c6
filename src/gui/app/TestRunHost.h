#pragma once
// The test run of the main window: the timer TmrSim (one tick each 50 ms),
// the sound output the voices play through, the TestRun for as long as the
// window lives, and the warnings a tick brings (the timer waits while one is
// read). The window wires its keys and buttons to it.
#include "core/editor/TestTable.h"
#include "core/ui/UserDialogs.h"

#include <QObject>

#include <chrono>
#include <memory>

class QLabel;
class QTimer;

namespace vexa {
class AudioOutput;
class TestRun;
class TestRunView;
}  // namespace vexa

namespace vexa::gui {

class FgProgramView;
class FrmMain;

class TestRunHost : public QObject {
    Q_OBJECT

public:
    // A child of `window`, which shows the test mode; `grid` plays the
    // lines and `lblState` names the voice.
    TestRunHost(FrmMain& window, FgProgramView& grid, QLabel& lblState, UserDialogs& dialogs);
    ~TestRunHost() override;  // the sound stops with it

    // Start or Stop Test: a running test stops, whoever asks; otherwise,
    // after the window's edits have ended and Check Sheet, the test starts:
    // of the whole sheet for SIM, else of grid row `row`.
    void startOrStop(int row, TestEntry entry);
    // Stop Test (nothing when no test runs).
    void stop();
    // The sound output tests play through (the Qt one unless set); set it
    // while no test runs.
    void setAudioOutput(AudioOutput& output);

    const TestRun* testRun() const { return run_.get(); }
    QTimer* timer() const { return tmrSim_; }

private:
    void onTick();

    FrmMain& window_;
    FgProgramView& grid_;
    QLabel& lblState_;
    UserDialogs& dialogs_;
    QTimer* tmrSim_ = nullptr;
    std::unique_ptr<AudioOutput> ownOutput_;
    AudioOutput* output_ = nullptr;
    // The test run's clock: 50 ms more at each tick of TmrSim, whenever it
    // really comes; the sound output measures its sounds on it.
    std::chrono::steady_clock::time_point clock_ = std::chrono::steady_clock::now();
    std::unique_ptr<TestRunView> screen_;
    std::unique_ptr<TestRun> run_;
};

}  // namespace vexa::gui
