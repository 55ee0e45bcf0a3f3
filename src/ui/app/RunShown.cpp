// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunShown.h"

#include <utility>

#include "app/SetChanges.h"
#include "results/ResultSet.h"

// Keeps the run on show together with the mode check and process plan worked out from it. A run
// arrives through Show or ShowSetRun, both of which store it with ShowRun before emitting, so
// followers of the signal read a finished state. The set's next-run assumptions are mirrored in
// assumptions_, and SetChanged compares the two to decide whether to check and plan again.
TRunShown::TRunShown(quillmar::TResultSet& set, const TSetChanges& changes)
    : set_(set), assumptions_(set.NextAssumptions()) {
    connect(&changes, &TSetChanges::changed, this, &TRunShown::SetChanged);
}

void TRunShown::Show(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take) {
    ShowRun(run, std::move(take));
    emit changed(TChange::Run);
}

void TRunShown::ShowSetRun(const quillmar::TSolveRun& run,
                           const quillmar::TSharedAssumptions& own) {
    // Shown with the run, not after it: one change, told once.
    assumptions_ = own;
    // Since assumptions_ already equals what the set is given next, a notice from the set ends at
    // the comparison in SetChanged and emits no second change.
    ShowRun(run, std::nullopt);
    set_.SetNextAssumptions(own.Get());
    emit changed(TChange::Run);
}

void TRunShown::ShowRun(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take) {
    summary_ = run.rows;
    input_.reset();
    best_.reset();
    if (run.InputRead())
        input_ = run.input;
    if (run.Succeeded())
        best_ = run.best;
    unadded_ = std::move(take);
    CheckAndPlan();
}

void TRunShown::Add() {
    if (!unadded_)
        return;
    // Out of here first: the set's followers see nothing waiting.
    quillmar::TTakes take = std::move(*std::exchange(unadded_, std::nullopt));
    take.Assumptions = assumptions_;
    set_.Add(std::move(take));
    emit changed(TChange::Unadded);
}

void TRunShown::Forget() {
    unadded_.reset();
    emit changed(TChange::Unadded);
}

// Leaves assumptions_ alone: SetChanged takes the new values over, by the same path as those from
// a file.
void TRunShown::SetAssumptions(const quillmar::TCheckAssumptions& assumptions) {
    set_.SetNextAssumptions(assumptions);
}

// Typed, or brought by a file opened or a session restored.
void TRunShown::SetChanged() {
    if (set_.NextAssumptions() == assumptions_.Get())
        return;
    assumptions_ = set_.NextAssumptions();
    CheckAndPlan();
    emit changed(TChange::Check);
}

// Both results are cleared first, so none survives from an earlier run. Input without a best mode
// gives a plan but no check.
void TRunShown::CheckAndPlan() {
    check_.reset();
    plan_.reset();
    if (input_ && best_)
        check_ = quillmar::CheckMode(*input_, *best_, assumptions_.Get());
    if (input_)
        plan_ = quillmar::PlanProcess(*input_, assumptions_.Get());
}
