// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "results/ResultSet.h"
#include "widgets/ControlsHold.h"

class QPushButton;
class QWidget;
class TMainControls;

// The main window's set buttons as the set, the last run and the window's jobs stand: Graph
// and Reset while the set holds runs; Save once a run was made or the set held runs, until
// Reset; Add while the last run waits to be added. While a job or a series goes on, what
// could start a run or change the set or the language is held, and stays held.
class TSetButtons {
public:
    TSetButtons(const TMainControls& controls, const quillmar::TResultSet& set);

    // The buttons as things stand now, in one place for every change.
    void Show();
    // A run succeeded: its take waits for Add, or none for a run of the set.
    void RunMade(std::optional<quillmar::TTakes> take);
    // A run failed, or a series added runs: the last run is no longer Add's.
    void Forget();
    // Add takes the last run; empty when none waits.
    std::optional<quillmar::TTakes> TakeUnadded();
    bool Unadded() const { return unadded_.has_value(); }
    // Reset: Save waits for the next run.
    void Reset() { saveEnabled_ = false; }

    // A job of the window starts or ends; series: the series dialog, held too while open.
    void HoldForJob(bool working, QWidget* series);
    void HoldForSeries(bool running);
    bool SeriesRunning() const { return seriesHold_.Holding(); }

private:
    const TMainControls& controls_;
    const quillmar::TResultSet& set_;
    QPushButton* add_;
    QPushButton* graph_;
    QPushButton* reset_;
    QPushButton* save_;
    // The last successful run until Add puts it into the set; Add is enabled while it is
    // here, so a failed run, which leaves nothing whole to add, disables it.
    std::optional<quillmar::TTakes> unadded_;
    // Save is enabled by a successful run and by a set holding runs, until Reset.
    bool saveEnabled_ = false;
    TControlsHold runHold_;
    TControlsHold seriesHold_;
};
