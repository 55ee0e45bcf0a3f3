// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QWidget>

#include "app/AppState.h"
#include "solver/ModeCheck.h"
#include "solver/ProcessPlan.h"
#include "solver/SolveRun.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TProcessPlanView;
class TValueListEditor;

// The mode check and the process plan of the last run beside the scheme drawing, each on a tab
// of its own, and below them the one box of their assumptions, whose fields recompute both at
// once.
class TModeCheckPanel : public QWidget {
    Q_OBJECT
public:
    // state: its set owns the assumptions; the fields edit them there and show them anew when
    // the set gets others (a file opened, a session restored).
    TModeCheckPanel(TAppState& state, QWidget* parent);

    // The run to check and plan: the check needs its best mode, the plan only its input, so a
    // run that accepted nothing or failed after reading its fields still has a plan.
    void SetRun(const quillmar::TSolveRun& run);
    // The check of the run under the current assumptions, or nothing without a successful run.
    const std::optional<quillmar::TModeCheck>& Check() const { return check_; }
    // Composes every text again in the current language.
    void Relabel();

signals:
    void CheckChanged();

private:
    void ReadAssumptions();
    // The set's assumptions into the fields.
    void ShowAssumptions();
    void Label(const quillmar::TLang& lang);
    void ShowCheck();

    TAppState& state_;
    std::optional<quillmar::TModeInput> input_;
    std::optional<quillmar::TModeBest> best_;
    std::optional<quillmar::TModeCheck> check_;
    // The assumptions the fields read last, or were given: others in the set came from elsewhere.
    quillmar::TCheckAssumptions read_;

    QTabWidget* tabs_;
    QLabel* source_;
    TValueListEditor* grid_;
    QLabel* noMode_;
    TProcessPlanView* plan_;
    QGroupBox* assumptions_;
    QLabel* labels_[quillmar::AssumptionCount];
    QLineEdit* fields_[quillmar::AssumptionCount];
    QLabel* message_;
};
