// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "results/SetContents.h"

namespace quillmar {

// What a change of the set touched, so that a follower may show again only that: a list keeps
// its selection, its scroll and an open editor over a note typed, runs coming in, runs removed
// and put back.
struct TSetChange {
    enum class TKind {
        Runs,            // runs or groups, as move says
        Note,            // the note of the run at index
        RunAssumptions,  // the runs at places rest on other assumptions
        NextAssumptions, // the assumptions the next run is made under: no run changed
        Saved,           // nothing but the unsaved mark
    };
    // How the runs of a Runs change moved.
    enum class TMove {
        Anew,     // the whole set: opened, replaced or emptied
        Appended, // runs from index to the end joined, groups perhaps with them
        Removed,  // the runs that stood at places, ascending, were taken out
        Restored, // runs were put back, at places (ascending) of the set as it is now
    };
    TKind kind = TKind::Runs;
    TMove move = TMove::Anew;
    std::size_t index = 0;
    std::vector<std::size_t> places;
};

// The set of runs the user collects, their groups, notes and the assumptions each one's check
// and plan rest on, the assumptions the next run is made under, and whether a file holds all
// of it. Every change goes through here and is
// told to one listener, so that whatever follows the set learns of each change in one way,
// whoever made it. Which groups the graph shows is held here too, beside the set: told to a
// listener of its own, as it changes nothing a file keeps.
class TResultSet {
public:
    // Runs taken out of the set, each with the index it had, ascending, to put back there.
    struct TRemoved {
        std::vector<std::size_t> indices;
        std::vector<TTakes> takes;
    };
    // The assumptions runs rested on before they were given others: each run's place, ascending,
    // and its own.
    struct TAssumptionsReplaced {
        std::vector<std::size_t> places;
        std::vector<TSharedAssumptions> assumptions;
    };

    TResultSet() = default;
    // The listener is bound to this object.
    TResultSet(const TResultSet&) = delete;
    TResultSet& operator=(const TResultSet&) = delete;

    const TSetContents& Contents() const { return contents_; }
    const std::vector<TTakes>& Takes() const { return contents_.takes; }
    const std::vector<TRunGroup>& Groups() const { return contents_.groups; }
    // The assumptions of the run at index, which must be in the set: those its check and plan
    // rest on, whatever the next run is made under.
    const TCheckAssumptions& AssumptionsOf(std::size_t index) const {
        return contents_.takes.at(index).Assumptions.Get();
    }
    // What a run made next rests on: the assumptions the user has typed or a file brought.
    const TCheckAssumptions& NextAssumptions() const { return contents_.nextAssumptions; }
    bool Empty() const { return contents_.takes.empty(); }
    std::size_t Size() const { return contents_.takes.size(); }
    // Something is in the set that no file written since holds.
    bool Unsaved() const { return unsaved_ && !contents_.takes.empty(); }
    // Counts the changes: a copy written to a file is the whole set while this stays the same.
    std::uint64_t Revision() const { return revision_; }
    // Counts the changes that took runs out or gave others their places: while it stays the
    // same, every run is where it was, only more come after them.
    std::uint64_t PlacesRevision() const { return placesRevision_; }

    // A run of this session, into the group of runs added one by one.
    void Add(TTakes take);
    // A new group, with no run yet, for a series whose runs come in batches; returns its index.
    // Nothing is told: nothing shows until its runs come.
    std::size_t AddGroup(TRunGroup group);
    // Runs finished by a series, into its group. An empty batch changes nothing.
    void Append(std::vector<TTakes> takes, std::size_t group);
    // Runs finished by a series before it had a group, or read without their groups: into the
    // group of runs added one by one.
    void Append(std::vector<TTakes> takes);
    // The runs of a file added to the set, or restored after a crash: none is in a file the
    // user keeps. Their series come as groups of their own, their runs added one by one join
    // the set's, each with its own assumptions. The set keeps its next run's assumptions unless
    // it has no run.
    void Merge(TSetContents contents);
    // A file opened in place of the set: saved as it stands.
    void Load(TSetContents contents);
    // The same for runs read without their groups: the set keeps its next run's assumptions.
    void Replace(std::vector<TTakes> takes);
    // Reset: no run, no group but the runs added one by one, nothing unsaved; the next run's
    // assumptions stay.
    void Clear();
    // Hands over what the set holds, leaving it as a new set: for a set that only gathers
    // others by Merge, so that a large one is not copied.
    TSetContents Release();
    // Takes out the runs at these indices (each in the set, in any order, repeats ignored);
    // Restore puts them back, into a set that has changed meanwhile too.
    TRemoved Remove(std::vector<std::size_t> indices);
    TRemoved Remove(std::size_t index) { return Remove(std::vector{index}); }
    void Restore(TRemoved removed);
    // Whether the group at index is drawn on the graph: a choice of the view, which no file
    // keeps and which changes nothing unsaved. A new group is shown; Load, Replace and Clear
    // show every group again.
    bool GroupShown(std::size_t group) const { return group < shown_.size() && shown_[group]; }
    const std::vector<bool>& ShownGroups() const { return shown_; }
    // Told to the view listener only.
    void SetGroupShown(std::size_t group, bool shown);
    // The note of the run at index, which must be in the set.
    void SetNote(std::size_t index, std::string note);
    // What the next run is made under; no run changes, nor whether the set is saved.
    void SetNextAssumptions(const TCheckAssumptions& assumptions);
    // The runs at these places (each in the set, in any order, repeats ignored) made to rest on
    // `assumptions`, in one change; RestoreAssumptions gives them back what they rested on. Runs
    // that rest on these already are left as they are.
    TAssumptionsReplaced SetRunAssumptions(std::vector<std::size_t> places,
                                           const TSharedAssumptions& assumptions);
    void RestoreAssumptions(TAssumptionsReplaced replaced);
    // The set as it stood at revision was written to a file: nothing is unsaved unless it has
    // changed since, so runs added while the file was written stay unsaved.
    void MarkSaved(std::uint64_t revision);

    // Called after every change, with what it touched.
    void SetListener(std::function<void(const TSetChange&)> listener) {
        listener_ = std::move(listener);
    }
    // Called after a group was shown or hidden, which is no change of the set.
    void SetViewListener(std::function<void()> listener) { viewListener_ = std::move(listener); }

private:
    void Changed(bool unsaved, TSetChange change = {});
    // Every group shown, for groups that replaced the set's.
    void ShowEveryGroup();

    TSetContents contents_;
    std::vector<bool> shown_ = std::vector<bool>(contents_.groups.size(), true);
    bool unsaved_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t placesRevision_ = 0;
    std::function<void(const TSetChange&)> listener_;
    std::function<void()> viewListener_;
};

// The places of every run in the set, first to last.
std::vector<std::size_t> EveryRun(const TResultSet& set);

} // namespace quillmar
