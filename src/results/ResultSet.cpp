// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultSet.h"

#include <iterator>
#include <utility>

namespace quillmar {

void TResultSet::Add(TTakes take) {
    takes_.push_back(std::move(take));
    Changed(true);
}

void TResultSet::Append(std::vector<TTakes> takes) {
    if (takes.empty())
        return;
    takes_.insert(takes_.end(), std::make_move_iterator(takes.begin()),
                  std::make_move_iterator(takes.end()));
    Changed(true);
}

void TResultSet::Replace(std::vector<TTakes> takes) {
    takes_ = std::move(takes);
    Changed(false);
}

void TResultSet::Clear() {
    takes_.clear();
    Changed(false);
}

TResultSet::TRemoved TResultSet::Remove(std::size_t index) {
    TRemoved removed{index, std::move(takes_.at(index))};
    takes_.erase(takes_.begin() + static_cast<std::ptrdiff_t>(index));
    Changed(true);
    return removed;
}

void TResultSet::Restore(TRemoved removed) {
    const std::size_t index = std::min(removed.index, takes_.size());
    takes_.insert(takes_.begin() + static_cast<std::ptrdiff_t>(index), std::move(removed.take));
    Changed(true);
}

void TResultSet::MarkSaved(std::uint64_t revision) {
    if (revision != revision_ || !unsaved_)
        return;
    unsaved_ = false;
    if (listener_)
        listener_();
}

void TResultSet::Changed(bool unsaved) {
    unsaved_ = unsaved;
    ++revision_;
    if (listener_)
        listener_();
}

} // namespace quillmar
