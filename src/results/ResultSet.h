// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "results/Takes.h"

namespace quillmar {

// The set of runs the user collects, and whether a file holds all of it. Every change goes
// through here and is told to one listener, so that whatever follows the set learns of each
// change in one way, whoever made it.
class TResultSet {
public:
    // A run taken out of the set, to put back where it was.
    struct TRemoved {
        std::size_t index = 0;
        TTakes take;
    };

    TResultSet() = default;
    // The listener is bound to this object.
    TResultSet(const TResultSet&) = delete;
    TResultSet& operator=(const TResultSet&) = delete;

    const std::vector<TTakes>& Takes() const { return takes_; }
    bool Empty() const { return takes_.empty(); }
    std::size_t Size() const { return takes_.size(); }
    // Runs are in the set that no file written since holds.
    bool Unsaved() const { return unsaved_ && !takes_.empty(); }
    // Counts the changes: a copy written to a file is the whole set while this stays the same.
    std::uint64_t Revision() const { return revision_; }

    // A run of this session.
    void Add(TTakes take);
    // Runs finished by a series, or read from a file into unsaved runs, or restored after a
    // crash: none is in a file the user keeps. An empty batch changes nothing.
    void Append(std::vector<TTakes> takes);
    // The runs of a file opened in place of the set: saved as they stand.
    void Replace(std::vector<TTakes> takes);
    // Reset: nothing left, nothing unsaved.
    void Clear();
    // Takes out the run at index, which must be in the set; Restore puts it back.
    TRemoved Remove(std::size_t index);
    void Restore(TRemoved removed);
    // The set as it stood at revision was written to a file: nothing is unsaved unless it has
    // changed since, so runs added while the file was written stay unsaved.
    void MarkSaved(std::uint64_t revision);

    // Called after every change.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void Changed(bool unsaved);

    std::vector<TTakes> takes_;
    bool unsaved_ = false;
    std::uint64_t revision_ = 0;
    std::function<void()> listener_;
};

} // namespace quillmar
