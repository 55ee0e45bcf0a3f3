// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "solver/RunControl.h"

class QProgressDialog;
class QShortcut;
class QWidget;

// What the progress dialog of a job says.
struct TProgressTexts {
    QString caption;
    QString share; // the share of the job done
    // The count the job reports beside it (TRunProgress::accepted); empty: share says what the
    // job does, untold how far.
    QString count;
    QString cancel;
};

// Runs a long job on a worker thread so that the windows keep painting and answering. After
// about half a second it shows how far the job is, with Cancel; Cancel, Escape in the owner
// window and closing the owner stop the job. What the job leaves is handed back on the
// user-interface thread. One job at a time.
class TRunner : public QObject {
    Q_OBJECT
public:
    // Runs on the worker thread; it must touch no widget and stop soon after control.stop.
    using TJob = std::function<void(const quillmar::TRunControl& control)>;

    explicit TRunner(QWidget* owner);
    ~TRunner() override;

    // Starts job, showing texts while it goes on. While it runs, tick is called a few times a
    // second on this thread; once it has returned, done is.
    void Start(TProgressTexts texts, TJob job, std::function<void()> done,
               std::function<void()> tick = {});
    bool Running() const { return worker_.joinable(); }
    // Asks the job to stop; done follows as for a job that ended by itself.
    void Cancel();
    // Stops the job and waits for its thread, handing nothing back: for closing the owner.
    void Abandon();

signals:
    // A job ended and its done has been called; not after Abandon.
    void Ended();

private:
    void Finish();
    void Tick();
    void ShowProgress();
    void EndProgress();

    QWidget* owner_;
    std::jthread worker_;
    // Written by the job's progress reports, read by Tick.
    std::atomic<double> share_{0.0};
    std::atomic<std::size_t> count_{0};
    std::function<void()> done_;
    std::function<void()> tick_;
    QTimer refresh_;
    QTimer reveal_;
    // Both belong to the owner window, which may delete them before this.
    QPointer<QShortcut> escape_;
    QPointer<QProgressDialog> dialog_;
    TProgressTexts texts_;
};
