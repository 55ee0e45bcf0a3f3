// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/AppState.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TProcessPlanView;
class TValueListEditor;

// The mode check and the process plan of the run shown beside the scheme drawing, each on a
// tab of its own, and below them the one box of their assumptions, whose fields recompute both
// at once. The fields are the run shown's and the next runs'; a button gives them to every run
// of the set, which Ctrl+Z takes back.
class TModeCheckPanel : public QWidget {
    Q_OBJECT
public:
    // state: its run shown is what the panel shows and whose assumptions the fields edit;
    // they show them anew when others come (a file opened, a session restored).
    TModeCheckPanel(TAppState& state, QWidget* parent);

    // Composes every text again in the current language.
    void Relabel();

private:
    void RunChanged(TRunShown::TChange change);
    void ReadAssumptions();
    // The set's assumptions into the fields.
    void ShowAssumptions();
    void Label(const quillmar::TLang& lang);
    void ShowCheck();
    // The button is there to press while the set has runs.
    void EnableApply();

    TAppState& state_;
    // The assumptions the fields read last, or were given: others came from elsewhere.
    quillmar::TCheckAssumptions read_;

    QTabWidget* tabs_;
    QLabel* source_;
    TValueListEditor* grid_;
    QLabel* noMode_;
    TProcessPlanView* plan_;
    QGroupBox* assumptions_;
    QLabel* labels_[quillmar::AssumptionCount];
    QLineEdit* fields_[quillmar::AssumptionCount];
    QLabel* message_;
    QPushButton* apply_;
};
