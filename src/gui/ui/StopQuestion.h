#pragma once
// The question whether to stop a running job, asked while the job goes on
// (the tools window's jobs, the import page's batch). The job keeps running
// while the question is open; a job that ends meanwhile is handled once the
// question has been answered, so that a Yes to closing still closes.
#include "core/ui/UserDialogs.h"

#include <functional>

namespace vexa::gui {

class JobRun;

class StopQuestion {
public:
    // A new job starts: no stop asked for yet.
    void jobStarted() { stopAsked_ = false; }
    // Asks; on Yes `run` (if any) is asked to stop, and with `thenClose` the
    // window is to close once the job has ended. `handleEnd` runs after the
    // answer when the job ended while the question was open.
    void ask(UserDialogs& dialogs, JobRun* run, bool thenClose, const std::function<void()>& handleEnd);
    // The job's finished(): whether its end may be handled now; false while
    // the question is open (ask hands it over after the answer).
    bool endMayBeHandled();

    bool endAwaitsAnswer() const { return endPending_; }
    bool stopAsked() const { return stopAsked_; }
    bool closing() const { return closing_; }
    // The window has closed (or will) after the job.
    void closed() { closing_ = false; }

private:
    bool asking_ = false;      // the question is open
    bool endPending_ = false;  // the job ended while it was open
    bool closing_ = false;     // Yes to closing: close once the job has ended
    bool stopAsked_ = false;   // Yes to stopping the running job
};

}  // namespace vexa::gui
