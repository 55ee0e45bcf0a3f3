// SPDX-License-Identifier: GPL-3.0-or-later
// The run list's rows: their order by the sort column's keys, and how they follow the set's
// changes without a reset, so that a view keeps what the user has open on the same runs.
#include <algorithm>
#include <limits>

#include "app/AppState.h"
#include "app/SystemLocale.h"
#include "runs/RunListModel.h"

namespace {

using TColumn = TRunListModel::TColumn;

bool IsCheckOrPlanColumn(TColumn c) {
    return c >= TColumn::SpotWidth && c <= TColumn::PlanWire;
}

// A row whose run is leaving the set.
constexpr std::size_t Gone = std::numeric_limits<std::size_t>::max();

} // namespace

void TRunListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    sortColumn_ = static_cast<TColumn>(column);
    sortOrder_ = order;
    SortAgain();
}

bool TRunListModel::Before(std::size_t a, std::size_t b) const {
    const double ka = keys_[a];
    const double kb = keys_[b];
    if (ka != kb)
        return sortOrder_ == Qt::AscendingOrder ? ka < kb : ka > kb;
    return a < b;
}

void TRunListModel::SortAgain() {
    MakeKeys(0);
    Reorder([this] {
        std::sort(rows_.begin(), rows_.end(),
                  [this](std::size_t a, std::size_t b) { return Before(a, b); });
    });
}

void TRunListModel::Reorder(const std::function<void()>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> runs;
    runs.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        runs.push_back(Run(index.row()));
    order();
    if (!before.isEmpty()) {
        std::vector<int> rowOf(state_.Set.Size());
        for (std::size_t row = 0; row < rows_.size(); ++row)
            rowOf[rows_[row]] = static_cast<int>(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(rowOf[runs[static_cast<std::size_t>(i)]], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TRunListModel::Insert(std::vector<std::size_t> runs) {
    if (runs.empty())
        return;
    const auto old = static_cast<std::ptrdiff_t>(rows_.size());
    beginInsertRows({}, static_cast<int>(old), static_cast<int>(old + std::ssize(runs) - 1));
    rows_.insert(rows_.end(), runs.begin(), runs.end());
    endInsertRows();
    const auto before = [this](std::size_t a, std::size_t b) { return Before(a, b); };
    // Coming after every row, as runs added do while the list is sorted by number, they are
    // in place already.
    if (std::is_sorted(rows_.begin() + std::max<std::ptrdiff_t>(old - 1, 0), rows_.end(), before))
        return;
    Reorder([&] {
        std::sort(rows_.begin() + old, rows_.end(), before);
        std::inplace_merge(rows_.begin(), rows_.begin() + old, rows_.end(), before);
    });
}

void TRunListModel::Follow(const quillmar::TSetChange& change) {
    using TKind = quillmar::TSetChange::TKind;
    using TMove = quillmar::TSetChange::TMove;
    switch (change.kind) {
    case TKind::Saved:
        return;
    case TKind::Note: {
        const auto row = std::find(rows_.begin(), rows_.end(), change.index) - rows_.begin();
        if (row < std::ssize(rows_)) {
            const QModelIndex cell = index(static_cast<int>(row), ColumnCount - 1);
            emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
        }
        if (sortColumn_ == TColumn::Note)
            SortAgain();
        return;
    }
    case TKind::NextAssumptions:
        return;
    case TKind::RunAssumptions:
        ColumnsChanged(TColumn::SpotWidth, TColumn::PlanWire);
        if (IsCheckOrPlanColumn(sortColumn_))
            SortAgain();
        return;
    case TKind::Runs:
        break;
    }
    if (change.move == TMove::Removed) {
        Removed(change.places);
    } else if (change.move == TMove::Restored) {
        Restored(change.places);
    } else if (change.move == TMove::Appended && change.index == rows_.size()) {
        MakeKeys(change.index);
        std::vector<std::size_t> runs;
        for (std::size_t run = change.index; run < state_.Set.Size(); ++run)
            runs.push_back(run);
        Insert(std::move(runs));
    } else {
        beginResetModel();
        rows_ = quillmar::EveryRun(state_.Set);
        MakeKeys(0);
        std::sort(rows_.begin(), rows_.end(),
                  [this](std::size_t a, std::size_t b) { return Before(a, b); });
        endResetModel();
    }
}

void TRunListModel::Removed(const std::vector<std::size_t>& places) {
    // Each row's run at its place in the set as it is now, or gone.
    std::vector<int> gone;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const auto at = std::lower_bound(places.begin(), places.end(), rows_[row]);
        if (at != places.end() && *at == rows_[row]) {
            gone.push_back(static_cast<int>(row));
            rows_[row] = Gone;
        } else {
            rows_[row] -= static_cast<std::size_t>(at - places.begin());
        }
    }
    MakeKeys(0);
    // Each stretch of rows in one removal, the last first, so the rows above keep their numbers.
    for (auto last = gone.rbegin(); last != gone.rend();) {
        auto first = last;
        while (std::next(first) != gone.rend() && *std::next(first) == *first - 1)
            ++first;
        beginRemoveRows({}, *first, *last);
        rows_.erase(rows_.begin() + *first, rows_.begin() + *last + 1);
        endRemoveRows();
        last = std::next(first);
    }
}

void TRunListModel::Restored(const std::vector<std::size_t>& places) {
    // The runs that stayed move up past each run put back before them: the i-th put back
    // came after places[i] - i of them.
    std::vector<std::size_t> after;
    after.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        after.push_back(places[i] - i);
    for (std::size_t& run : rows_)
        run += static_cast<std::size_t>(std::upper_bound(after.begin(), after.end(), run) -
                                        after.begin());
    MakeKeys(0);
    Insert(places);
}

void TRunListModel::Refresh() {
    separator_ = SystemLocaleFormat().decimalSeparator;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    ColumnsChanged(TColumn::Number, TColumn::Note);
}

void TRunListModel::ColumnsChanged(TColumn first, TColumn last) {
    if (rowCount() > 0)
        emit dataChanged(index(0, static_cast<int>(first)),
                         index(rowCount() - 1, static_cast<int>(last)));
}
