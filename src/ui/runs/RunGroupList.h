// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
struct TAppState;

// The set's groups that have runs, each with its count and a check for whether the graph
// draws it. The choice is the set's, which tells the graph; the list follows the set.
class TRunGroupList : public QWidget {
    Q_OBJECT
public:
    TRunGroupList(TAppState& state, QWidget* parent);

    // The caption and the names again in the current language.
    void Relabel();

private:
    void Fill();
    void Toggled(QListWidgetItem* item);

    TAppState& state_;
    QLabel* caption_;
    QListWidget* list_;
};
