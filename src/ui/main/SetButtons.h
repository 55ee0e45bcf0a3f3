// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RunShown.h"
#include "results/ResultSet.h"
#include "widgets/ControlsHold.h"

class QPushButton;
class QWidget;
class TMainControls;

// The main window's set buttons as the set, the run shown and the window's jobs stand: Graph
// and Reset while the set holds runs; Save once a run succeeded or the set held runs, until
// Reset; Add while the run shown waits to be added. While a job or a series goes on, what
// could start a run or change the set or the language is held, and stays held.
class TSetButtons {
public:
    TSetButtons(const TMainControls& controls, const quillmar::TResultSet& set,
                const TRunShown& run);

    // The buttons as things stand now, in one place for every change.
    void Show();
    // The run shown changed: a successful run enables Save.
    void RunChanged(TRunShown::TChange change);
    // Reset: Save waits for the next run.
    void Reset() { saveEnabled_ = false; }

    // A job of the window starts or ends; series: the series dialog, held too while open.
    void HoldForJob(bool working, QWidget* series);
    void HoldForSeries(bool running);
    bool SeriesRunning() const { return seriesHold_.Holding(); }

private:
    const TMainControls& controls_;
    const quillmar::TResultSet& set_;
    const TRunShown& run_;
    QPushButton* add_;
    QPushButton* graph_;
    QPushButton* reset_;
    QPushButton* save_;
    // Save is enabled by a successful run and by a set holding runs, until Reset.
    bool saveEnabled_ = false;
    TControlsHold runHold_;
    TControlsHold seriesHold_;
};
