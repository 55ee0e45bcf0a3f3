// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultSet.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace quillmar {

namespace {

using TMove = TSetChange::TMove;

// Keeps the runs and their groups and tells a listener what changed. Methods that alter runs work
// on contents_ and finish in Changed, which raises revision_ and hands on a TSetChange naming the
// places concerned. Remove and SetRunAssumptions return what they took out or replaced, which
// Restore and RestoreAssumptions put back. shown_ holds one flag for each group, so it has to grow
// or be rebuilt together with contents_.groups.
TSetChange RunsMoved(TMove move, std::size_t index, std::vector<std::size_t> places = {}) {
    TSetChange change;
    change.move = move;
    change.index = index;
    change.places = std::move(places);
    return change;
}

// Room for more runs, at least doubled when it grows: grown to each batch's exact size, the set
// would move all its runs to a new block at every batch of a series.
void MakeRoom(std::vector<TTakes>& takes, std::size_t more) {
    // With 1000 runs filling a capacity of 1000, ten more reserve 2000 places, not 1010.
    const std::size_t needed = takes.size() + more;
    if (takes.capacity() < needed)
        takes.reserve(std::max(needed, 2 * takes.capacity()));
}

TSetChange Touched(TSetChange::TKind kind, std::size_t index = 0) {
    TSetChange change;
    change.kind = kind;
    change.index = index;
    return change;
}

// The runs at places, ascending, were given other assumptions.
TSetChange RunsTouched(std::vector<std::size_t> places) {
    TSetChange change = Touched(TSetChange::TKind::RunAssumptions);
    change.places = std::move(places);
    return change;
}

} // namespace

void TResultSet::Add(TTakes take) {
    // A group number the run brought along means nothing in this set.
    take.Group = 0;
    contents_.takes.push_back(std::move(take));
    Changed(true, RunsMoved(TMove::Appended, contents_.takes.size() - 1));
}

std::size_t TResultSet::AddGroup(TRunGroup group) {
    // No change is announced for a group still without runs; the Append or Merge that fills it
    // does that.
    contents_.groups.push_back(std::move(group));
    shown_.push_back(true);
    return contents_.groups.size() - 1;
}

void TResultSet::Append(std::vector<TTakes> takes, std::size_t group) {
    if (takes.empty())
        return;
    // Checked before any run is moved, so the set is unchanged when this throws.
    if (group >= contents_.groups.size())
        throw std::out_of_range("no such group in the set");
    const std::size_t first = contents_.takes.size();
    MakeRoom(contents_.takes, takes.size());
    for (TTakes& take : takes) {
        take.Group = group;
        contents_.takes.push_back(std::move(take));
    }
    Changed(true, RunsMoved(TMove::Appended, first));
}

void TResultSet::Append(std::vector<TTakes> takes) {
    Append(std::move(takes), 0);
}

void TResultSet::Merge(TSetContents contents) {
    if (contents.takes.empty())
        return;
    // Only a set without runs takes over the incoming next assumptions; one with runs keeps its
    // own.
    if (contents_.takes.empty())
        contents_.nextAssumptions = contents.nextAssumptions;
    // The set's index of each of the file's groups that has runs, made as its first run comes.
    std::vector<std::size_t> mapped(contents.groups.size(), 0);
    const std::size_t first = contents_.takes.size();
    for (TTakes& take : contents.takes) {
        const std::size_t from = take.Group < contents.groups.size() ? take.Group : 0;
        // Zero in mapped means not made yet, which works because AddGroup returns 0 only when
        // there is no group at all. With two groups in the set, incoming runs of groups 2, 0, 2
        // make a new group at index 2, join group 0, and reuse index 2.
        if (from != 0 && mapped[from] == 0)
            mapped[from] = AddGroup(std::move(contents.groups[from]));
        take.Group = mapped[from];
    }
    // A set of no run takes the runs as they are: a large file is then held once, not twice.
    if (contents_.takes.empty()) {
        contents_.takes = std::move(contents.takes);
    } else {
        MakeRoom(contents_.takes, contents.takes.size());
        for (TTakes& take : contents.takes)
            contents_.takes.push_back(std::move(take));
    }
    Changed(true, RunsMoved(TMove::Appended, first));
}

void TResultSet::Load(TSetContents contents) {
    // Makes sure group 0 exists before stray runs are sent to it below.
    if (contents.groups.empty())
        contents.groups.emplace_back();
    for (TTakes& take : contents.takes)
        if (take.Group >= contents.groups.size())
            take.Group = 0;
    contents_ = std::move(contents);
    ShowEveryGroup();
    Changed(false);
}

void TResultSet::Replace(std::vector<TTakes> takes) {
    for (TTakes& take : takes)
        take.Group = 0;
    // The next run's assumptions stay as they are here and in Clear, while Load and Release
    // exchange the whole contents.
    contents_.takes = std::move(takes);
    contents_.groups = {TRunGroup{}};
    ShowEveryGroup();
    Changed(false);
}

void TResultSet::Clear() {
    contents_.takes.clear();
    contents_.groups = {TRunGroup{}};
    ShowEveryGroup();
    Changed(false);
}

TSetContents TResultSet::Release() {
    // The set is left with default contents and can be used again; shown_ must then be fitted to
    // their groups.
    TSetContents released = std::exchange(contents_, {});
    ShowEveryGroup();
    Changed(false);
    return released;
}

TResultSet::TRemoved TResultSet::Remove(std::vector<std::size_t> indices) {
    // Sorted and unique, {5, 2, 5} becomes {2, 5}: the last index is then the largest, enough for
    // the range check, and one forward pass finds them all.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (!indices.empty() && indices.back() >= contents_.takes.size())
        throw std::out_of_range("no such run in the set");
    TRemoved removed;
    if (indices.empty())
        return removed;
    std::vector<TTakes> kept;
    // Cannot wrap below zero, as the indices are distinct and within the set.
    kept.reserve(contents_.takes.size() - indices.size());
    removed.takes.reserve(indices.size());
    auto next = indices.begin();
    for (std::size_t i = 0; i < contents_.takes.size(); ++i) {
        if (next != indices.end() && *next == i) {
            removed.takes.push_back(std::move(contents_.takes[i]));
            ++next;
        } else {
            kept.push_back(std::move(contents_.takes[i]));
        }
    }
    contents_.takes = std::move(kept);
    // Moved into the result first; the change gets a copy, since the caller needs the indices for
    // Restore.
    removed.indices = std::move(indices);
    Changed(true, RunsMoved(TMove::Removed, 0, removed.indices));
    return removed;
}

void TResultSet::Restore(TRemoved removed) {
    if (removed.takes.empty())
        return;
    std::vector<TTakes> merged;
    merged.reserve(contents_.takes.size() + removed.takes.size());
    std::vector<std::size_t> places;
    places.reserve(removed.takes.size());
    auto rest = std::make_move_iterator(contents_.takes.begin());
    const auto end = std::make_move_iterator(contents_.takes.end());
    // Relies on ascending indices, as Remove returns them. With B and D taken from A B C D E at 1
    // and 3, the set holds A C E: A is moved, B lands at 1, C is moved, D lands at 3, and E
    // follows after the loop.
    for (std::size_t k = 0; k < removed.takes.size(); ++k) {
        // Where it was, or at the end of a set that has shrunk since.
        while (merged.size() < removed.indices.at(k) && rest != end)
            merged.push_back(*rest++);
        TTakes& take = removed.takes[k];
        // A group gone with a Clear or Replace meanwhile.
        if (take.Group >= contents_.groups.size())
            take.Group = 0;
        // The place really used, which may be lower than the one asked for: index 5 in a set
        // shrunk to two runs becomes 2.
        places.push_back(merged.size());
        merged.push_back(std::move(take));
    }
    merged.insert(merged.end(), rest, end);
    contents_.takes = std::move(merged);
    Changed(true, RunsMoved(TMove::Restored, 0, std::move(places)));
}

void TResultSet::SetNote(std::size_t index, std::string note) {
    TTakes& take = contents_.takes.at(index);
    if (take.Note == note)
        return;
    take.Note = std::move(note);
    Changed(true, Touched(TSetChange::TKind::Note, index));
}

void TResultSet::SetNextAssumptions(const TCheckAssumptions& assumptions) {
    if (contents_.nextAssumptions == assumptions)
        return;
    contents_.nextAssumptions = assumptions;
    // Passes unsaved_ through, so this alone does not make a saved set unsaved, though revision_
    // still rises.
    Changed(unsaved_, Touched(TSetChange::TKind::NextAssumptions));
}

TResultSet::TAssumptionsReplaced
TResultSet::SetRunAssumptions(std::vector<std::size_t> places,
                              const TSharedAssumptions& assumptions) {
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    if (!places.empty() && places.back() >= contents_.takes.size())
        throw std::out_of_range("no such run in the set");
    // Only runs whose assumptions differ are recorded, so a later restore touches just those, and
    // a call that alters nothing announces nothing.
    TAssumptionsReplaced replaced;
    for (const std::size_t place : places)
        if (!(contents_.takes[place].Assumptions == assumptions)) {
            replaced.places.push_back(place);
            replaced.assumptions.push_back(
                std::exchange(contents_.takes[place].Assumptions, assumptions));
        }
    if (!replaced.places.empty())
        Changed(true, RunsTouched(replaced.places));
    return replaced;
}

void TResultSet::RestoreAssumptions(TAssumptionsReplaced replaced) {
    if (replaced.places.empty())
        return;
    // Only the last place is compared with the size, so the places must be ascending, as
    // SetRunAssumptions returns them. Both tests come before the first write.
    if (replaced.places.back() >= contents_.takes.size() ||
        replaced.places.size() != replaced.assumptions.size())
        throw std::out_of_range("no such run in the set");
    for (std::size_t k = 0; k < replaced.places.size(); ++k)
        contents_.takes[replaced.places[k]].Assumptions = std::move(replaced.assumptions[k]);
    Changed(true, RunsTouched(std::move(replaced.places)));
}

void TResultSet::SetGroupShown(std::size_t group, bool shown) {
    // What is shown is a matter of the view: revision_ and unsaved_ stay as they are, and an
    // unknown group is ignored.
    if (group >= shown_.size() || shown_[group] == shown)
        return;
    shown_[group] = shown;
    if (viewListener_)
        viewListener_();
}

void TResultSet::ShowEveryGroup() {
    shown_.assign(contents_.groups.size(), true);
}

void TResultSet::MarkSaved(std::uint64_t revision) {
    // A save that finished after a further change does not count: if revision 7 was written and
    // the set is at 8, it stays unsaved.
    if (revision != revision_ || !unsaved_)
        return;
    unsaved_ = false;
    if (listener_)
        listener_(Touched(TSetChange::TKind::Saved));
}

void TResultSet::Changed(bool unsaved, TSetChange change) {
    unsaved_ = unsaved;
    ++revision_;
    // Appended runs leave the earlier places valid, so only the other moves raise placesRevision_;
    // notes and assumptions move nothing.
    if (change.kind == TSetChange::TKind::Runs && change.move != TMove::Appended)
        ++placesRevision_;
    // Called last, so the listener sees the new revision and flags.
    if (listener_)
        listener_(change);
}

std::vector<std::size_t> EveryRun(const TResultSet& set) {
    std::vector<std::size_t> places(set.Size());
    std::iota(places.begin(), places.end(), std::size_t{0});
    return places;
}

} // namespace quillmar
