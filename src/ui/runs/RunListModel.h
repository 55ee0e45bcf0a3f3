// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

struct TAppState;
namespace quillmar {
struct TSetChange;
}

// The set's runs as a table for a view: one row per run in set order, the run's input, its
// best mode, its check's spot and passes with their flags, its process plan, each figure from
// the core, its group and its note. It follows the set's one change notice, so every view over it
// shows the set as it stands whoever changed it. Figures a column sorts by are computed once per
// change, for all runs, when a sort first asks for them.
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

    // The language changed: every text and figure again.
    void Refresh();
    // Whether run a comes before run b by the column's figure (the material by its name).
    bool Less(int a, int b, TColumn column) const;

private:
    double SortValue(int row, TColumn column) const;
    // Runs come or go as a new list; a note or the assumptions change only the cells they
    // show, so a selection and an open editor stay.
    void Follow(const quillmar::TSetChange& change);
    // The columns from first to last of every row show their figures again.
    void ColumnsChanged(TColumn first, TColumn last);

    TAppState& state_;
    std::string separator_; // the locale's, read again at each change
    // Per column, its sort figure of every run, made when a sort first asks.
    mutable std::map<TColumn, std::vector<double>> sortValues_;
};

// The list sorted by a column's figures, compared as numbers without a variant for each: a
// hundred thousand runs sort without a pause.
class TRunListSort : public QSortFilterProxyModel {
public:
    explicit TRunListSort(TRunListModel* model);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    TRunListModel* model_;
};
