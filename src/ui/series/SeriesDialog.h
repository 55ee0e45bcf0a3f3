// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <QDialog>

#include "app/OwnedWindow.h"

#include "app/AppState.h"
#include "solver/SeriesRun.h"
#include "widgets/ControlsHold.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TRunner;

// The graph's dependency item of the quantity a series varies.
int GraphItemOf(quillmar::TSeriesField field);

// Fills the set with a series of runs: one input varied from, to, by a step, every other
// field as the main window holds it. The series goes on a worker thread with progress and
// Cancel as a long Solve; each run is added as Add adds it, runs that fail are skipped and
// named at the end, and a cancel keeps the runs already added.
class TSeriesDialog : public TOwnedWindow<QDialog> {
    Q_OBJECT
public:
    using TFieldsReader = std::function<quillmar::TFieldTexts()>;

    // fields: the main window's fields as they stand when Run is pressed.
    TSeriesDialog(TAppState& state, TFieldsReader fields, QWidget* owner);
    ~TSeriesDialog() override;
    // Composes every text again in the current language; the choice and the typed values stay.
    void FormShow() override;

signals:
    void SeriesRunning(bool running);
    // Runs of a series went into the set; field is what the series varied.
    void RunsAdded(quillmar::TSeriesField field);

protected:
    // Closing during a series cancels it; the dialog closes once the runs so far are added.
    void reject() override;

private:
    void CreateControls();
    // The controls with tooltips, in the order the tooltips take them.
    std::array<QWidget*, 6> TipControls() const;
    void RunClick();
    void SeriesDone(quillmar::TSeriesField field, const quillmar::TSeriesOutcome& outcome);
    // Moves the runs the series has finished into the set.
    void TakeFinished();

    TAppState& state_;
    TFieldsReader fields_;
    TRunner* runner_;
    TControlsHold runHold_;
    bool closeWhenDone_ = false;
    std::mutex finishedMutex_;
    std::vector<quillmar::TTakes> finished_; // filled by the series, emptied into the set
    std::size_t added_ = 0;                  // by the series going on or last run
    // The group of the series going on, named by what it varies, and its index in the set
    // once its first runs came.
    quillmar::TRunGroup group_;
    std::optional<std::size_t> groupIndex_;

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPushButton* Button2;
};
