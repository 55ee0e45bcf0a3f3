// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/Runner.h"

#include <QProgressDialog>
#include <QShortcut>
#include <QWidget>

namespace {

// Runs one job at a time on a worker thread and keeps its owner window informed meanwhile. The
// job's reports go into two atomics, which the refresh timer reads into the dialog before it calls
// the caller's tick. When the job returns, the worker queues Finish, which joins the thread, takes
// the progress down and calls done. A joinable worker_ is what counts as running, so that state
// lasts until Finish or Abandon joins it.
constexpr int RevealAfterMs = 500;
// A few refreshes a second: often enough to watch, rare enough to cost nothing.
constexpr int RefreshEveryMs = 200;
constexpr int ProgressSteps = 1000;

} // namespace

TRunner::TRunner(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QStringLiteral("Runner"));
    refresh_.setInterval(RefreshEveryMs);
    connect(&refresh_, &QTimer::timeout, this, &TRunner::Tick);
    reveal_.setSingleShot(true);
    reveal_.setInterval(RevealAfterMs);
    connect(&reveal_, &QTimer::timeout, this, &TRunner::ShowProgress);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), owner);
    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TRunner::Cancel);
}

TRunner::~TRunner() {
    // The job writes through this, and share_ and count_ are destroyed before worker_, so the
    // thread has to be joined before any member goes.
    Abandon();
}

void TRunner::Start(TProgressTexts texts, TJob job, std::function<void()> done,
                    std::function<void()> tick) {
    if (Running())
        return;
    texts_ = std::move(texts);
    done_ = std::move(done);
    tick_ = std::move(tick);
    share_ = 0.0;
    count_ = 0;
    worker_ = std::jthread([this, job = std::move(job)](std::stop_token stop) {
        const quillmar::TRunControl control{stop, [this](const quillmar::TRunProgress& p) {
                                                // Relaxed order is enough: the values are only
                                                // displayed, and a share shown beside the count of a
                                                // neighbouring report does no harm.
                                                share_.store(p.share, std::memory_order_relaxed);
                                                count_.store(p.accepted, std::memory_order_relaxed);
                                            }};
        job(control);
        // Queued, so that Finish runs on the runner's own thread; called directly it would have
        // the worker join itself.
        QMetaObject::invokeMethod(this, &TRunner::Finish, Qt::QueuedConnection);
    });
    escape_->setEnabled(true);
    refresh_.start();
    reveal_.start();
}

void TRunner::Cancel() {
    worker_.request_stop();
}

void TRunner::Abandon() {
    if (!Running())
        return;
    worker_.request_stop();
    worker_.join();
    EndProgress();
    done_ = {};
    tick_ = {};
}

void TRunner::Finish() {
    // Abandoned meanwhile: nothing is waited for any more.
    if (!Running())
        return;
    worker_.join();
    EndProgress();
    tick_ = {};
    // done may start the next job.
    const auto done = std::move(done_);
    done_ = {};
    if (done)
        done();
    emit Ended();
}

void TRunner::Tick() {
    // A job that reports no count cannot tell how far it is: it shows only what it does.
    if (dialog_ && !texts_.count.isEmpty()) {
        const double share = share_.load(std::memory_order_relaxed);
        // A share of 0.375 sets the bar to 375 of 1000 and the text to 37 %, as both casts cut off
        // the fraction.
        dialog_->setValue(static_cast<int>(share * ProgressSteps));
        dialog_->setLabelText(QStringLiteral("%1: %2 %\n%3: %4")
                                  .arg(texts_.share)
                                  .arg(static_cast<int>(share * 100))
                                  .arg(texts_.count)
                                  .arg(count_.load(std::memory_order_relaxed)));
    }
    if (tick_)
        tick_();
}

void TRunner::ShowProgress() {
    // Not modal: the owner's windows stay usable, and show what the job does, while it goes on.
    dialog_ = new QProgressDialog(owner_);
    dialog_->setObjectName(QStringLiteral("RunProgress"));
    dialog_->setWindowTitle(texts_.caption);
    dialog_->setCancelButtonText(texts_.cancel);
    if (texts_.count.isEmpty()) {
        // An empty range makes Qt show a busy bar without a position.
        dialog_->setRange(0, 0);
        dialog_->setLabelText(texts_.share);
    } else {
        dialog_->setRange(0, ProgressSteps);
    }
    // Otherwise a share of 1 would reset and hide the dialog while the job is still finishing.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setWindowModality(Qt::NonModal);
    connect(dialog_, &QProgressDialog::canceled, this, &TRunner::Cancel);
    Tick();
    dialog_->show();
}

void TRunner::EndProgress() {
    refresh_.stop();
    reveal_.stop();
    if (escape_)
        escape_->setEnabled(false);
    // Deleting clears the QPointer, so a later Tick finds no dialog; a job that ended before the
    // reveal has none to delete.
    delete dialog_;
}
