// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/OwnedWindow.h"

#include "app/AppState.h"
#include "solver/SolveRun.h"

class QLabel;
class TModeCheckPanel;

// The scheme window: a drawing of the spraying set-up and, once a run has been made, the mode
// check of the last run beside it.
class TForm3 : public TOwnedWindow<QWidget> {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm3(TAppState& state, QWidget* owner);

    // The last run to check and plan; the panel appears with the first.
    void CheckRun(const quillmar::TSolveRun& run);
    TModeCheckPanel* CheckPanel() const { return checkPanel_; }

private:
    void FormShow() override;

    const TAppState& state_;
    QLabel* Image1;
    TModeCheckPanel* checkPanel_;
};
