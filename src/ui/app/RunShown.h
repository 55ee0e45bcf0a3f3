// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "results/Takes.h"
#include "solver/ModeCheck.h"
#include "solver/ProcessPlan.h"
#include "solver/SolveRun.h"

namespace quillmar {
class TResultSet;
struct TSetChange;
} // namespace quillmar
class TSetChanges;

// The run the windows show, the one owner of it: the last run made or taken from the set
// again, what its mode check and process plan rest on, both under the assumptions shown with it,
// and whether it waits for Add. Its assumptions are those the next run is made under: a run of
// the set shown again brings its own, typed ones apply to the run shown and the runs made
// after it, never to the set's runs unless the user gives them to them. Every change is told
// once, through changed, which the summary and its signs, the scheme window's check and plan and
// the set's buttons follow.
class TRunShown : public QObject {
    Q_OBJECT
public:
    enum class TChange {
        Run,     // another run is shown, with its check and plan
        Check,   // the same run's check and plan, under other assumptions
        Unadded, // the run no longer waits for Add
    };
    Q_ENUM(TChange)

    // The assumptions are the set's next run's: other ones there (typed, or a file's) check and
    // plan the run again.
    TRunShown(quillmar::TResultSet& set, const TSetChanges& changes);

    // A run ended. take: a successful run's entry, which waits for Add; none for a failed
    // run.
    void Show(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take);
    // A run of the set shown again, with the assumptions it rests on, which become the next
    // run's.
    void ShowSetRun(const quillmar::TSolveRun& run, const quillmar::TSharedAssumptions& own);
    // Add: the run that waits goes into the set, under the assumptions shown.
    void Add();
    // A run failed or a series added runs: the last run waits for Add no longer.
    void Forget();
    // Other assumptions for the run shown and the runs made next; the set's runs keep theirs.
    void SetAssumptions(const quillmar::TCheckAssumptions& assumptions);

    // The summary rows of the best mode; none before a run or after a failed one.
    const std::vector<quillmar::TSummaryRow>& Summary() const { return summary_; }
    // The input the run read: none before a run or when its fields could not be read, so a
    // run that accepted nothing or failed later still has a plan.
    const std::optional<quillmar::TModeInput>& Input() const { return input_; }
    // The check of a successful run's best mode, and the plan of the input read.
    const std::optional<quillmar::TModeCheck>& Check() const { return check_; }
    const std::optional<quillmar::TProcessPlan>& Plan() const { return plan_; }
    const quillmar::TCheckAssumptions& Assumptions() const { return assumptions_.Get(); }
    // The same, as the runs made under them keep them.
    const quillmar::TSharedAssumptions& NextRunAssumptions() const { return assumptions_; }
    bool Succeeded() const { return best_.has_value(); }
    bool Unadded() const { return unadded_.has_value(); }

signals:
    void changed(TRunShown::TChange change);

private:
    void SetChanged();
    void CheckAndPlan();
    void ShowRun(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take);

    quillmar::TResultSet& set_;
    quillmar::TSharedAssumptions assumptions_;
    std::vector<quillmar::TSummaryRow> summary_;
    std::optional<quillmar::TModeInput> input_;
    std::optional<quillmar::TModeBest> best_;
    std::optional<quillmar::TModeCheck> check_;
    std::optional<quillmar::TProcessPlan> plan_;
    std::optional<quillmar::TTakes> unadded_;
};
