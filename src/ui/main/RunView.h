// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QObject>

#include "app/AppState.h"
#include "solver/SolveRun.h"

class QPushButton;
class QWidget;
class TForm3;
class TLogView;
class TMainControls;
class TSummaryWarnings;
class TTabControl;
class TValueListEditor;

// A run as the main window shows it: its log as it grows, on the log's tab; its summary, with
// what the mode check finds implausible marked, on the summary's; its check in the scheme
// window; Solve's text telling whether a run is being made. A failed run is told in a message
// and leaves its first unreadable field in focus.
class TRunView : public QObject {
    Q_OBJECT
public:
    static constexpr int SummaryTab = 0;
    static constexpr int LogTab = 1;

    TRunView(const TMainControls& controls, const TAppState& state, QWidget* form);

    // The scheme window the check goes to; each of its checks marks the summary again.
    void Attach(TForm3* scheme);
    TSummaryWarnings* Warnings() const { return warnings_; }

    // A run starts: the summary is emptied and the log returned is the one shown as it grows.
    std::shared_ptr<quillmar::TCalcLog> Begin();
    // Takes in the log's lines written since.
    void Refresh();
    // A run ended; a successful one leaves Solve disabled until a field changes.
    void Show(const quillmar::TSolveRun& run);
    // The tab shown is index's.
    void ShowTab(int index);
    void Relabel(const quillmar::TLang& lang);

private:
    void MarkSummary();

    const TMainControls& controls_;
    const TAppState& state_;
    QWidget* form_;
    TForm3* scheme_ = nullptr;
    QPushButton* solve_;
    TTabControl* tabs_;
    TValueListEditor* summary_;
    TLogView* log_;
    TSummaryWarnings* warnings_;
};
