// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SetUndo.h"

#include <utility>

#include <QMessageBox>

#include "app/QtText.h"
#include "base/Overloaded.h"

// One change each way: every follower of the set shows it again once, however many runs.
void TSetUndo::Remove(quillmar::TResultSet& set, const std::vector<std::size_t>& runs) {
    auto removed = set.Remove(runs);
    if (!removed.takes.empty())
        last_ = std::move(removed);
    madeAt_ = set.PlacesRevision();
}

void TSetUndo::GiveAssumptions(quillmar::TResultSet& set, const std::vector<std::size_t>& runs,
                               const quillmar::TSharedAssumptions& assumptions) {
    auto replaced = set.SetRunAssumptions(runs, assumptions);
    // Nothing was replaced, so last_ and madeAt_ both stay with the earlier change, which can
    // still be taken back.
    if (replaced.places.empty())
        return;
    last_ = std::move(replaced);
    // Read after the change, so that Undo compares with the places as this change left them.
    madeAt_ = set.PlacesRevision();
}

TSetUndo::TUndo TSetUndo::Undo(quillmar::TResultSet& set) {
    if (std::holds_alternative<TNothing>(last_))
        return TUndo::Nothing;
    // Taken out of last_ before the revision is compared, so a change that comes too late is
    // forgotten as well. With madeAt_ at 5 and the set now at 7, a removal gives RemovalTooLate,
    // and the next call gives Nothing.
    auto last = std::exchange(last_, TNothing{});
    if (set.PlacesRevision() != madeAt_)
        return std::holds_alternative<quillmar::TResultSet::TRemoved>(last)
                   ? TUndo::RemovalTooLate
                   : TUndo::AssumptionsTooLate;
    // The empty alternative has returned above; its handler is there because std::visit must
    // accept every alternative. The stored runs are moved back into the set, as last is not used
    // again.
    std::visit(
        quillmar::TOverloaded{
            [](TNothing) {},
            [&set](quillmar::TResultSet::TRemoved& removed) { set.Restore(std::move(removed)); },
            [&set](quillmar::TResultSet::TAssumptionsReplaced& replaced) {
                set.RestoreAssumptions(std::move(replaced));
            },
        },
        last);
    return TUndo::Undone;
}

void UndoSetChange(TSetUndo& undo, quillmar::TResultSet& set, const quillmar::TLang& lang,
                   QWidget* parent) {
    using enum quillmar::TRunListText;
    const TSetUndo::TUndo done = undo.Undo(set);
    // Nothing and Undone pass without a message.
    if (done != TSetUndo::TUndo::RemovalTooLate && done != TSetUndo::TUndo::AssumptionsTooLate)
        return;
    QMessageBox box(
        QMessageBox::Information, Q(lang.RunList[Title]),
        Q(lang.RunList[done == TSetUndo::TUndo::RemovalTooLate ? UndoTooLate
                                                               : AssumptionsUndoTooLate]),
        QMessageBox::Ok, parent);
    box.exec();
}
