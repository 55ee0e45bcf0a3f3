// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include <QDialog>
#include <QPersistentModelIndex>

#include "app/OwnedWindow.h"
#include "results/ResultSet.h"

class QAction;
class QLabel;
class QTableView;
class TRunGroupList;
class TRunListModel;
struct TAppState;

// The set's runs in a list the user sorts by any column, copies, notes, removes runs from and takes
// a run from back into the main window. Removals go through the set, so the set's buttons,
// the graph and the autosave follow them as they follow every change.
class TRunList : public TOwnedWindow<QDialog> {
    Q_OBJECT
public:
    TRunList(TAppState& state, QWidget* owner);

    // Composes every text again in the current language, and opens as wide as its columns.
    void FormShow() override;
    // Every text again in the current language, where the window stands.
    void Relabel();

signals:
    // The run at this place in the set is to be shown in the main window.
    void ShowRun(std::size_t index);
    // The process sheet of the runs at these places is to be printed, or saved as a PDF.
    void PrintRuns(std::vector<std::size_t> runs);
    void SaveSheet(std::vector<std::size_t> runs);

private:
    // The set's places of the selected rows, lowest first.
    std::vector<std::size_t> SelectedRuns() const;
    // What a process sheet from the list holds: the selected runs, or every run.
    std::vector<std::size_t> SheetRuns() const;
    void CopySelected() const;
    void RemoveSelected();
    // Gives the selected runs the assumptions the next run is made under.
    void GiveAssumptions();
    // Takes the last change of the set's runs back, or says why it can no longer.
    void UndoChange();
    void Activated(const QModelIndex& index);
    void SortByCurrent(Qt::SortOrder order);

    TAppState& state_;
    TRunListModel* model_;
    QTableView* table_;
    TRunGroupList* groups_; // beside the table: which groups the graph draws
    QLabel* keys_;
    QAction* giveAssumptions_;  // in the table's menu
    QPersistentModelIndex top_; // the row at the top of the list while the rows are sorted
};
