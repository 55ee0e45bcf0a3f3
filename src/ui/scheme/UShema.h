// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/OwnedWindow.h"

#include "app/AppState.h"

class QLabel;
class TModeCheckPanel;

// The scheme window: a drawing of the spraying set-up and, once a run has been made, the mode
// check and the process plan of the run shown beside it.
class TForm3 : public TOwnedWindow<QWidget> {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm3(TAppState& state, QWidget* owner);

private:
    void FormShow() override;
    // The panel appears with the first run shown.
    void RunChanged(TRunShown::TChange change);

    const TAppState& state_;
    QLabel* Image1;
    TModeCheckPanel* checkPanel_;
};
