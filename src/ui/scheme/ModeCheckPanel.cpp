// SPDX-License-Identifier: GPL-3.0-or-later
#include "scheme/ModeCheckPanel.h"

#include <variant>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ControlTips.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "scheme/ProcessPlanView.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "widgets/Controls.h"
#include "widgets/GroupBox.h"
#include "widgets/ValueListEditor.h"

namespace {

constexpr int PanelWidth = 490;
constexpr int FieldWidth = 70;
// Narrow, so that the longest reason of the check fits its row.
constexpr int PageMargin = 4;

using quillmar::TModeCheckText;
using quillmar::TPlanText;

std::string Separator() {
    return SystemLocaleFormat().decimalSeparator;
}

} // namespace

TModeCheckPanel::TModeCheckPanel(TAppState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("CheckPanel"));
    setFixedWidth(PanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    tabs_ = Make<QTabWidget>(this, "CheckTabs");
    auto* checkPage = Make<QWidget>(tabs_, "CheckPage");
    auto* checkLayout = new QVBoxLayout(checkPage);
    checkLayout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    source_ = Make<QLabel>(checkPage, "CheckSource");
    source_->setWordWrap(true);
    grid_ = Make<TValueListEditor>(checkPage, "CheckGrid");
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->CopyRowsOnCtrlC();
    grid_->setFocusPolicy(Qt::StrongFocus);
    noMode_ = Make<QLabel>(checkPage, "CheckNoMode");
    noMode_->setWordWrap(true);
    checkLayout->addWidget(source_);
    checkLayout->addWidget(grid_);
    checkLayout->addWidget(noMode_);
    checkLayout->addStretch(1);
    plan_ = new TProcessPlanView(tabs_);
    tabs_->addTab(checkPage, {});
    tabs_->addTab(plan_, {});

    assumptions_ = Make<TGroupBox>(this, "CheckAssumptions");
    auto* form = new QFormLayout(assumptions_);
    form->setContentsMargins(8, 4, 8, 6);
    form->setVerticalSpacing(3);
    const std::string sep = Separator();
    for (const quillmar::TAssumptionInfo& info : quillmar::AssumptionTable()) {
        const auto i = static_cast<std::size_t>(info.which);
        labels_[i] = new QLabel(assumptions_);
        fields_[i] = MakeEdit(assumptions_, std::string(info.fieldName).c_str(), {});
        fields_[i]->setFixedWidth(FieldWidth);
        form->addRow(labels_[i], fields_[i]);
        connect(fields_[i], &QLineEdit::textEdited, this, &TModeCheckPanel::ReadAssumptions);
    }
    apply_ = Make<QPushButton>(assumptions_, "ApplyAssumptions");
    form->addRow(apply_);
    connect(apply_, &QPushButton::clicked, this, [this] {
        state_.Undo.GiveAssumptions(state_.Set, quillmar::EveryRun(state_.Set),
                                    state_.Run.NextRunAssumptions());
    });
    // A field takes Ctrl+Z for its own text first.
    auto* undo =
        new QShortcut(QKeySequence::Undo, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    undo->setObjectName(QStringLiteral("UndoSetChange"));
    connect(undo, &QShortcut::activated, this,
            [this] { UndoSetChange(state_.Undo, state_.Set, state_.Lang(), this); });
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TModeCheckPanel::EnableApply);
    message_ = Make<QLabel>(this, "CheckMessage");
    message_->setWordWrap(true);
    QPalette warning = message_->palette();
    warning.setColor(QPalette::WindowText, grid_->WarningColour());
    message_->setPalette(warning);
    noMode_->setPalette(warning);

    layout->addWidget(tabs_);
    layout->addWidget(assumptions_);
    layout->addWidget(message_);
    layout->addStretch(1);
    ShowAssumptions();
    connect(&state_.Run, &TRunShown::changed, this, &TModeCheckPanel::RunChanged);
    Relabel();
    EnableApply();
}

void TModeCheckPanel::EnableApply() {
    // Enabled whatever the runs rest on, so that it keeps the focus once pressed and Ctrl+Z
    // there takes it back, where a field would take the key for its own text.
    apply_->setEnabled(!state_.Set.Empty());
}

void TModeCheckPanel::RunChanged(TRunShown::TChange change) {
    if (change == TRunShown::TChange::Unadded)
        return;
    if (state_.Run.Assumptions() != read_)
        ShowAssumptions();
    ShowCheck();
}

void TModeCheckPanel::ShowAssumptions() {
    const std::string sep = Separator();
    read_ = state_.Run.Assumptions();
    for (const quillmar::TAssumptionInfo& info : quillmar::AssumptionTable())
        fields_[static_cast<std::size_t>(info.which)]->setText(
            Q(quillmar::AssumptionText(read_, info.which, sep)));
    message_->clear();
    message_->hide();
}

// Every field is read; a bad one names itself below the fields and keeps its last good value
// in use, so the check and the plan always show numbers they can stand by. What is read goes
// to the run shown, which checks and plans again.
void TModeCheckPanel::ReadAssumptions() {
    const std::string sep = Separator();
    const quillmar::TLang& lang = state_.Lang();
    QStringList errors;
    quillmar::TCheckAssumptions read = state_.Run.Assumptions();
    for (const quillmar::TAssumptionInfo& info : quillmar::AssumptionTable()) {
        const QLineEdit* field = fields_[static_cast<std::size_t>(info.which)];
        if (!quillmar::ReadAssumption(read, info.which, U8(field->text()), sep))
            errors << Q(quillmar::AssumptionError(info.which, lang, sep));
    }
    message_->setText(errors.join('\n'));
    message_->setVisible(!errors.isEmpty());
    read_ = read;
    if (read == state_.Run.Assumptions())
        ShowCheck(); // in the current language, which may have changed
    else
        state_.Run.SetAssumptions(read);
}

// Goes through ReadAssumptions and not straight to ShowCheck, so that the messages about bad
// fields change language along with the rest.
void TModeCheckPanel::Relabel() {
    ReadAssumptions();
}

void TModeCheckPanel::Label(const quillmar::TLang& lang) {
    tabs_->setTabText(0, Q(lang.ModeCheck[TModeCheckText::Title]));
    tabs_->setTabText(1, Q(lang.Plan[TPlanText::Title]));
    for (QWidget* tabs : {static_cast<QWidget*>(tabs_), static_cast<QWidget*>(tabs_->tabBar())})
        NameForReader(tabs, Q(lang.Access[quillmar::TAccessText::Results]));
    source_->setText(Q(lang.ModeCheck[TModeCheckText::Source]));
    assumptions_->setTitle(Q(lang.ModeCheck[TModeCheckText::AssumptionsBox]));
    apply_->setText(Q(lang.ModeCheck[TModeCheckText::ApplyToSet]));
    ShowTip(apply_, lang.ModeCheck[TModeCheckText::ApplyToSetTip], false, lang);
    for (const quillmar::TAssumptionInfo& info : quillmar::AssumptionTable()) {
        const auto i = static_cast<std::size_t>(info.which);
        labels_[i]->setText(Q(lang.CheckAssumptions[info.which]));
        NameForReader(fields_[i], labels_[i]->text());
        // A count is a whole number: the line on decimal separators does not apply to it.
        ShowTip(fields_[i], lang.AssumptionTips[info.which],
                !std::holds_alternative<quillmar::TCountMember>(info.member), lang);
    }
    NameForReader(grid_, Q(lang.ModeCheck[TModeCheckText::Title]),
                  Q(lang.Access[quillmar::TAccessText::GridKeys]));
}

// Every text is composed again, in the language current at each run and each assumption.
void TModeCheckPanel::ShowCheck() {
    const quillmar::TLang& lang = state_.Lang();
    Label(lang);
    const quillmar::TCheckAssumptions& a = state_.Run.Assumptions();
    const auto& input = state_.Run.Input();
    const auto& check = state_.Run.Check();
    const std::string sep = Separator();
    // An empty field stands for a figure of its own, shown greyed in it.
    for (const quillmar::TAssumptionInfo& info : quillmar::AssumptionTable())
        if (info.implied)
            if (const auto figure = info.implied(a, input ? input->MaterialIndex : 0))
                fields_[static_cast<std::size_t>(info.which)]->setPlaceholderText(
                    Q(quillmar::Fmt(*figure, sep)));

    grid_->setRowCount(0);
    noMode_->clear();
    noMode_->hide();
    const QColor warning = grid_->WarningColour();
    if (check && !check->accepted) {
        // Without a mode the plan is the answer to go by.
        noMode_->setText(Q(check->overflowed ? quillmar::NoCheckText(*check, lang)
                                             : lang.ModeCheck[TModeCheckText::NoMode] + "\n" +
                                                   lang.Plan[TPlanText::NoModePointer]));
        noMode_->show();
    } else if (check) {
        for (const quillmar::TCheckRow& row : quillmar::CheckRows(*check, lang, sep)) {
            grid_->AppendRow(Q(row.key), Q(row.value));
            if (row.outOfRange.empty())
                continue;
            // The reasons go on a row of their own, so no row outgrows the grid.
            const int flagged = grid_->rowCount() - 1;
            grid_->Warn(flagged);
            grid_->AppendRow(Q(lang.ModeCheck[TModeCheckText::OutOfRange]), Q(row.outOfRange));
            grid_->item(flagged + 1, 0)->setForeground(warning);
            grid_->item(flagged + 1, 1)->setForeground(warning);
        }
    }
    grid_->FitRows();
    plan_->ShowPlan(state_.Run.Plan(), lang);
    EnableApply();
}
