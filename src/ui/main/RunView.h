// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "app/AppState.h"
#include "solver/SolveRun.h"

class QPushButton;
class QWidget;
class TForm3;
class TLogView;
class TMainControls;
class TRunner;
class TSetButtons;
class TSummaryWarnings;
class TTabControl;
class TValueListEditor;

// A run as the main window makes and shows it: on the runner with Solve's progress, its log
// as it grows, on the log's tab; its summary, with what the mode check finds implausible
// marked, on the summary's; its check in the scheme window; Solve's text telling whether a
// run is being made. A failed run is told in a message and leaves its first unreadable field
// in focus. The set's buttons follow each run.
class TRunView : public QObject {
    Q_OBJECT
public:
    static constexpr int SummaryTab = 0;
    static constexpr int LogTab = 1;

    using TRunJob = std::function<quillmar::TSolveRun(quillmar::TCalcLog& log,
                                                      const quillmar::TRunControl& control)>;

    TRunView(const TMainControls& controls, const TAppState& state, TRunner& runner,
             TSetButtons& buttons, QWidget* form);

    // The scheme window the check goes to; each of its checks marks the summary again.
    void Attach(TForm3* scheme);
    TSummaryWarnings* Warnings() const { return warnings_; }

    // Runs job and shows the run it made; a run of the set is not Add's.
    void Start(TRunJob job, bool ofTheSet);
    // The tab shown is index's.
    void ShowTab(int index);
    void Relabel(const quillmar::TLang& lang);
    // The fields as they stand are the shown run's: the form's first.
    void FieldsShown();
    // Fields were typed since the last run shown read them.
    bool FieldsTyped() const;

signals:
    // A run starts or ends: what could start another or change the set is to be held.
    void Working(bool working);

private:
    // The summary is emptied and the log returned is the one shown as it grows.
    std::shared_ptr<quillmar::TCalcLog> Begin();
    // Takes in the log's lines written since.
    void Refresh();
    void Finish(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale,
                bool ofTheSet);
    // A successful run leaves Solve disabled until a field changes.
    void Show(const quillmar::TSolveRun& run);
    void MarkSummary();

    const TMainControls& controls_;
    const TAppState& state_;
    TRunner& runner_;
    TSetButtons& buttons_;
    QWidget* form_;
    // The fields as the last run shown read them, or as the form starts.
    quillmar::TFieldTexts shownFields_;
    TForm3* scheme_ = nullptr;
    QPushButton* solve_;
    TTabControl* tabs_;
    TValueListEditor* summary_;
    TLogView* log_;
    TSummaryWarnings* warnings_;
};
