// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>

struct TAppState;
namespace quillmar {
struct TSetChange;
}

// The set's runs as a table for a view: one row per run, the run's input, its best mode, its
// check's spot and passes with their flags, its process plan, each figure from the core, its
// group and its note. The model sorts its rows itself, by keys made once per column for every
// run, so a hundred thousand runs sort in a few milliseconds. It follows the set's one change
// notice, so every view over it shows the set as it stands whoever changed it, and a view keeps
// its selection, an open editor and the rows it shows while runs come in, go or come back.
class TRunListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class TColumn {
        Number,
        D,
        L,
        d,
        n,
        Material,
        RequiredThickness,
        h,
        Alpha,
        Time,
        ComputedThickness,
        Error,
        SpotWidth,
        Passes,
        PlanPasses,
        PlanRpm,
        PlanTime,
        PlanWire,
        Group,
        Note,
    };
    static constexpr int ColumnCount = static_cast<int>(TColumn::Note) + 1;

    explicit TRunListModel(TAppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The note is the user's to type; the rest is the run's.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Runs of equal figures stay in the set's order, whichever way.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The place in the set of the run at this row.
    std::size_t Run(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The language or the locale changed: every text and figure again, the rows where they are.
    void Refresh();
    // Whether a cell of this column shows text the user or a file gave.
    static bool IsUserText(TColumn column);

private:
    // The sort column's keys of the runs from first to the end of the set, those before kept.
    void MakeKeys(std::size_t first);
    bool Before(std::size_t a, std::size_t b) const;
    // The rows put in order again, views keeping their selection and editors on the same runs.
    void Reorder(const std::function<void()>& order);
    // Sorts again after the keys of the sort column changed.
    void SortAgain();
    // Rows for the runs from first to the end of the set, placed as the sort has them.
    void Insert(std::vector<std::size_t> runs);
    void Follow(const quillmar::TSetChange& change);
    void Removed(const std::vector<std::size_t>& places);
    void Restored(const std::vector<std::size_t>& places);
    // The columns from first to last of every row show their figures again.
    void ColumnsChanged(TColumn first, TColumn last);

    TAppState& state_;
    std::string separator_;         // the locale's, read again at each change
    std::vector<std::size_t> rows_; // the place in the set of the run at each row
    TColumn sortColumn_ = TColumn::Number;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<double> keys_; // the sort column's key of each run in the set
};
