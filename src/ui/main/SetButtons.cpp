// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/SetButtons.h"

#include <QPushButton>

#include "main/MainControls.h"

// Sets the four buttons from the set, the run shown and two holds, one for the window's jobs and
// one for a series. Show changes nothing while either hold is on, so a hold's release is followed
// by Show to catch up.
TSetButtons::TSetButtons(const TMainControls& controls, const quillmar::TResultSet& set,
                         const TRunShown& run)
    : controls_(controls), set_(set), run_(run), add_(controls.Get<QPushButton>("Button2")),
      graph_(controls.Get<QPushButton>("Button3")), reset_(controls.Get<QPushButton>("Button4")),
      save_(controls.Get<QPushButton>("Button5")) {}

void TSetButtons::Show() {
    if (runHold_.Holding() || seriesHold_.Holding())
        return;
    const bool any = !set_.Empty();
    // Once true it stays true even if the set is emptied, until Reset clears it.
    saveEnabled_ = saveEnabled_ || any;
    add_->setEnabled(run_.Unadded());
    graph_->setEnabled(any);
    reset_->setEnabled(any);
    save_->setEnabled(saveEnabled_);
}

void TSetButtons::RunChanged(TRunShown::TChange change) {
    // Noted before Show, which may return early under a hold; the release then still enables Save.
    if (change == TRunShown::TChange::Run && run_.Succeeded())
        saveEnabled_ = true;
    Show();
}

// The series dialog stays open beside the window: no series may start meanwhile, nor a file
// be read while one runs.
void TSetButtons::HoldForJob(bool working, QWidget* series) {
    if (!working) {
        runHold_.Release();
        Show();
        return;
    }
    controls_.Hold(runHold_);
    if (series)
        runHold_.Hold(series);
}

void TSetButtons::HoldForSeries(bool running) {
    if (running)
        controls_.Hold(seriesHold_);
    else
        seriesHold_.Release();
    Show();
}
