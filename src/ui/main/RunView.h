// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

#include "app/AppState.h"
#include "solver/SolveRun.h"

class QPushButton;
class QWidget;
class TLogView;
class TMainControls;
class TRunner;
class TSummaryWarnings;
class TTabControl;
class TValueListEditor;

// A run as the main window makes it: on the runner with Solve's progress, its log as it
// grows, on the log's tab; Solve's text telling whether a run is being made. The run made is
// the run shown, whose summary, with what the mode check finds implausible marked, is on the
// summary's tab. A failed run is told in a message and leaves its first unreadable field in
// focus.
class TRunView : public QObject {
    Q_OBJECT
public:
    static constexpr int SummaryTab = 0;
    static constexpr int LogTab = 1;

    using TRunJob = std::function<quillmar::TSolveRun(quillmar::TCalcLog& log,
                                                      const quillmar::TRunControl& control)>;

    TRunView(const TMainControls& controls, TAppState& state, TRunner& runner, QWidget* form);

    TSummaryWarnings* Warnings() const { return warnings_; }

    // Runs job and shows the run it made. A run of the set comes with the assumptions it rests
    // on, which are shown with it, and is not Add's.
    void Start(TRunJob job, std::optional<quillmar::TSharedAssumptions> ofTheSet);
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
                const std::optional<quillmar::TSharedAssumptions>& ofTheSet);
    // A successful run leaves Solve disabled until a field changes.
    void Show(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take,
              const std::optional<quillmar::TSharedAssumptions>& ofTheSet = std::nullopt);
    // The summary of the run shown, its signs marked again at each check.
    void ShowSummary(TRunShown::TChange change);
    void MarkSigns();

    const TMainControls& controls_;
    TAppState& state_;
    TRunner& runner_;
    QWidget* form_;
    // The fields as the last run shown read them, or as the form starts.
    quillmar::TFieldTexts shownFields_;
    QPushButton* solve_;
    TTabControl* tabs_;
    TValueListEditor* summary_;
    TLogView* log_;
    TSummaryWarnings* warnings_;
};
