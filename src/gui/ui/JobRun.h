#pragma once
// The one way a window runs long work off the user-interface thread. The
// work gets this object as its Progress on a worker thread; its values and
// captions reach the user-interface thread as queued signals, and finished()
// comes there after them, once the worker has ended. The stop request is an
// atomic flag the work reads at its steps. The destructor asks a running job
// to stop and waits for it, so a window that owns its run is never torn down
// under it. A job with a result runs as a JobRunOf<Result>.
#include "core/ui/Progress.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <utility>

class QThread;

namespace vexa::gui {

class JobRun : public QObject, public Progress {
    Q_OBJECT

public:
    using Work = std::function<void(Progress&)>;

    explicit JobRun(QObject* parent = nullptr);
    ~JobRun() override;

    // Runs `work` on a new worker; nothing while a job runs.
    void start(Work work);
    bool running() const;
    void requestStop() { stop_ = true; }
    // Waits until the worker has ended; finished() still comes, queued.
    void wait();
    // Asks a running job to stop and waits for it.
    void stopAndWait();

    // Progress, called on the worker thread.
    void setValue(int percent) override;
    void setCaption(const std::string& text) override;
    bool stopRequested() override { return stop_; }

signals:
    void valueChanged(int percent);
    void captionChanged(const QString& text);
    void finished();

private:
    std::atomic<bool> stop_ = false;
    QThread* thread_ = nullptr;
};

// A job that computes a value: the run keeps the job and its result, and
// stops and waits for the worker before either goes.
template <typename Result>
class JobRunOf final : public JobRun {
public:
    using Job = std::function<Result(Progress&)>;

    explicit JobRunOf(Job job, QObject* parent = nullptr) : JobRun(parent), job_(std::move(job)) {}
    ~JobRunOf() override { stopAndWait(); }

    // `beforeJob` runs on the worker before the job (tests hold the job there).
    void start(const std::function<void()>& beforeJob = {}) {
        JobRun::start([this, beforeJob](Progress& progress) {
            if (beforeJob)
                beforeJob();
            result_ = job_(progress);
        });
    }
    // How the job ended; valid once finished() was emitted.
    const Result& result() const { return result_; }

private:
    Job job_;
    Result result_{};
};

}  // namespace vexa::gui
