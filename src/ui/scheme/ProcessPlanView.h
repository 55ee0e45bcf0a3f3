// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QWidget>

#include "solver/ProcessPlan.h"
#include "tables/Ulangs.h"

class QLabel;
class TValueListEditor;

// The process plan of the last run: where its figures come from, a warning when the surface
// speed window cannot hold it, and its rows in the look of the summary grid.
class TProcessPlanView : public QWidget {
    Q_OBJECT
public:
    explicit TProcessPlanView(QWidget* parent);

    // The plan to show, or nothing when the run read no input.
    void ShowPlan(const std::optional<quillmar::TProcessPlan>& plan, const quillmar::TLang& lang);

private:
    QLabel* source_;
    QLabel* warning_;
    TValueListEditor* grid_;
};
