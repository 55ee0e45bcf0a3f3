// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunShown.h"

#include <utility>

#include "app/SetChanges.h"
#include "results/ResultSet.h"

TRunShown::TRunShown(quillmar::TResultSet& set, const TSetChanges& changes)
    : set_(set), assumptions_(set.Assumptions()) {
    connect(&changes, &TSetChanges::changed, this, &TRunShown::SetChanged);
}

void TRunShown::Show(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take) {
    summary_ = run.rows;
    input_.reset();
    best_.reset();
    if (run.InputRead())
        input_ = run.input;
    if (run.Succeeded())
        best_ = run.best;
    unadded_ = std::move(take);
    CheckAndPlan();
    emit changed(TChange::Run);
}

void TRunShown::Add() {
    if (!unadded_)
        return;
    // Out of here first: the set's followers see nothing waiting.
    quillmar::TTakes take = std::move(*std::exchange(unadded_, std::nullopt));
    set_.Add(std::move(take));
    emit changed(TChange::Unadded);
}

void TRunShown::Forget() {
    unadded_.reset();
    emit changed(TChange::Unadded);
}

void TRunShown::SetAssumptions(const quillmar::TCheckAssumptions& assumptions) {
    set_.SetAssumptions(assumptions);
}

// A file opened or a session restored may bring other assumptions, as the fields do.
void TRunShown::SetChanged() {
    if (set_.Assumptions() == assumptions_)
        return;
    assumptions_ = set_.Assumptions();
    CheckAndPlan();
    emit changed(TChange::Check);
}

void TRunShown::CheckAndPlan() {
    check_.reset();
    plan_.reset();
    if (input_ && best_)
        check_ = quillmar::CheckMode(*input_, *best_, assumptions_);
    if (input_)
        plan_ = quillmar::PlanProcess(*input_, assumptions_);
}
