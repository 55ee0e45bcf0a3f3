// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QDialog>

#include "app/OwnedWindow.h"
#include "results/ResultSet.h"

class QLabel;
class QTableView;
class TRunListModel;
class TRunListSort;
struct TAppState;

// The set's runs in a list the user sorts by any column, copies, removes runs from and takes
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
    // The language or the check's assumptions changed.
    void Refresh();

signals:
    // The run at this place in the set is to be shown in the main window.
    void ShowRun(std::size_t index);
    // The process sheet of the runs at these places is to be printed.
    void PrintRuns(std::vector<std::size_t> runs);

private:
    // The set's places of the selected rows, lowest first.
    std::vector<std::size_t> SelectedRuns() const;
    void CopySelected() const;
    void RemoveSelected();
    void UndoRemoval();
    void Activated(const QModelIndex& index);

    TAppState& state_;
    TRunListModel* model_;
    TRunListSort* sorted_;
    QTableView* table_;
    QLabel* keys_;
    // The last removal, to put back while the set has not changed since; highest place first,
    // as the runs were taken out.
    std::vector<quillmar::TResultSet::TRemoved> removed_;
    std::uint64_t removedAt_ = 0; // the set's revision once they were taken out
};
