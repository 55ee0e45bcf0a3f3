// SPDX-License-Identifier: GPL-3.0-or-later
#include "scheme/ProcessPlanView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "solver/ProcessPlanText.h"
#include "widgets/Controls.h"
#include "widgets/ValueListEditor.h"

// Shows a process plan as a line on its source, a warning paragraph and a grid of rows. The
// widgets are made once here, and each ShowPlan fills them again from the plan and language it is
// given. Neither is kept, so a change of language shows only after another call with the plan.
TProcessPlanView::TProcessPlanView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlanView"));
    auto* layout = new QVBoxLayout(this);
    // As the check's page beside it.
    layout->setContentsMargins(4, 4, 4, 4);
    source_ = Make<QLabel>(this, "PlanSource");
    source_->setWordWrap(true);
    // A warning of a paragraph wraps in a label of its own, which the grid's rows could not.
    warning_ = Make<QLabel>(this, "PlanWarning");
    warning_->setWordWrap(true);
    warning_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid_ = Make<TValueListEditor>(this, "PlanGrid");
    grid_->CopyRowsOnCtrlC();
    grid_->setFocusPolicy(Qt::StrongFocus);
    // The colour is asked of the grid, so this has to come after the grid is made.
    QPalette palette = warning_->palette();
    palette.setColor(QPalette::WindowText, grid_->WarningColour());
    warning_->setPalette(palette);
    layout->addWidget(source_);
    layout->addWidget(warning_);
    layout->addWidget(grid_);
    layout->addStretch(1);
}

void TProcessPlanView::ShowPlan(const std::optional<quillmar::TProcessPlan>& plan,
                                const quillmar::TLang& lang) {
    source_->setText(Q(lang.Plan[quillmar::TPlanText::Source]));
    NameForReader(grid_, Q(lang.Plan[quillmar::TPlanText::Title]),
                  Q(lang.Access[quillmar::TAccessText::GridKeys]));
    // Both are emptied before the plan is looked at, so that a call without one leaves no warning
    // or rows of the plan before.
    warning_->clear();
    grid_->setRowCount(0);
    if (plan) {
        const std::string sep = SystemLocaleFormat().decimalSeparator;
        warning_->setText(Q(quillmar::PlanNotice(*plan, lang, sep)));
        for (const quillmar::TPlanRow& row : quillmar::PlanRows(*plan, lang, sep)) {
            grid_->AppendRow(Q(row.key), Q(row.value));
            if (row.warning)
                grid_->Warn(grid_->rowCount() - 1);
        }
    }
    // No plan and a plan without a notice both end with an empty text, and a hidden label takes no
    // room above the grid.
    warning_->setVisible(!warning_->text().isEmpty());
    grid_->FitRows();
}
