// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QWidget>

#include "app/AppState.h"
#include "solver/ModeCheck.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TValueListEditor;

// The mode check of the last run beside the scheme drawing: where its figures come from, its
// rows in the look of the summary grid, and its assumptions, whose fields recompute it at once.
class TModeCheckPanel : public QWidget {
    Q_OBJECT
public:
    // state: the assumptions live there, for the set's table to read as well.
    TModeCheckPanel(TAppState& state, QWidget* parent);

    // The run to check, or nothing after a failed run (the check is then empty).
    void SetRun(std::optional<std::pair<quillmar::TModeInput, quillmar::TModeBest>> run);
    // The check of the run under the current assumptions, or nothing without a successful run.
    const std::optional<quillmar::TModeCheck>& Check() const { return check_; }
    // Composes every text again in the current language.
    void Relabel();

signals:
    void CheckChanged();

private:
    void ReadAssumptions();
    void ShowCheck();

    TAppState& state_;
    std::optional<std::pair<quillmar::TModeInput, quillmar::TModeBest>> run_;
    std::optional<quillmar::TModeCheck> check_;

    QLabel* title_;
    QLabel* source_;
    TValueListEditor* grid_;
    QLabel* noMode_;
    QGroupBox* assumptions_;
    QLabel* labels_[5];
    QLineEdit* fields_[5];
    QLabel* message_;
};
