/*
 * Asks whether to stop a job while the job keeps running, and holds back an end that arrives
 * during the question, so its handler runs only after the answer.
 */
#include "gui/ui/StopQuestion.h"

#include "core/wavetools/JobMessages.h"
#include "gui/ui/JobRun.h"

namespace vexa::gui {

void StopQuestion::ask(UserDialogs& dialogs, JobRun* run, bool thenClose, const std::function<void()>& handleEnd) {
    asking_ = true;
    const bool stop = ConfirmStop(dialogs);
    asking_ = false;
    if (stop) {
        stopAsked_ = true;
        closing_ = closing_ || thenClose;
        if (run)
            run->requestStop();
    }
    if (endPending_) {
        endPending_ = false;
        handleEnd();
    }
}

bool StopQuestion::endMayBeHandled() {
    if (asking_)
        endPending_ = true;
    return !asking_;
}

}  // namespace vexa::gui
