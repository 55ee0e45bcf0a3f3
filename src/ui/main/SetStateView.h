// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "app/AppState.h"

class QToolButton;
class QWidget;

// The set's state as the main window shows it: the count of its runs beside the window's
// fields, which opens the run list, and the window's title, naming the set file and whether
// the set has changed since it was written.
class TSetStateView : public QObject {
    Q_OBJECT
public:
    TSetStateView(const TAppState& state, QWidget* form);

    // file: the set file's path, empty while the set has none.
    void Show(const QString& file);

signals:
    // The count was clicked.
    void CountClicked();

private:
    const TAppState& state_;
    QWidget* form_;
    QToolButton* runCount_;
};
