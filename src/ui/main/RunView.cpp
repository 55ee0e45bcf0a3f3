// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/RunView.h"

#include <utility>

#include <QPushButton>

#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "main/LogView.h"
#include "main/MainControls.h"
#include "main/SummaryWarnings.h"
#include "main/UnreadableField.h"
#include "solver/ModeCheckText.h"
#include "solver/RunFailure.h"
#include "tasks/Runner.h"
#include "widgets/ErrorBox.h"
#include "widgets/TabControl.h"
#include "widgets/ValueListEditor.h"

namespace {

// What Solve's progress window says.
TProgressTexts SolveProgressTexts(const quillmar::TLang& lang) {
    using quillmar::TProgress;
    return {Q(lang.Buttons[quillmar::TButton::Solving]),
            Q(lang.Progress[TProgress::DistancesWalked]),
            Q(lang.Progress[TProgress::ModesAccepted]), Q(lang.Progress[TProgress::Cancel])};
}

} // namespace

TRunView::TRunView(const TMainControls& controls, TAppState& state, TRunner& runner, QWidget* form)
    : QObject(form), controls_(controls), state_(state), runner_(runner), form_(form),
      solve_(controls.Get<QPushButton>("Button1")), tabs_(controls.Get<TTabControl>("TabControl1")),
      summary_(controls.Get<TValueListEditor>("ValueListEditor1")),
      log_(controls.Get<TLogView>("Memo1")), warnings_(new TSummaryWarnings(summary_)) {
    connect(&state_.Run, &TRunShown::changed, this, &TRunView::ShowSummary);
}

std::shared_ptr<quillmar::TCalcLog> TRunView::Begin() {
    solve_->setText(Q(state_.Lang().Buttons[quillmar::TButton::Solving]));
    summary_->setRowCount(0);
    if (tabs_->currentIndex() == SummaryTab)
        summary_->show();
    auto log = std::make_shared<quillmar::TCalcLog>();
    log_->SetLog(log);
    return log;
}

void TRunView::Start(TRunJob job, std::optional<quillmar::TSharedAssumptions> ofTheSet) {
    auto log = Begin();
    emit Working(true);
    // Painted now: a short run may be over before the next paint.
    form_->repaint();

    // The job gets copies of everything it reads, so nothing on this side can change under it.
    auto run = std::make_shared<quillmar::TSolveRun>();
    const quillmar::TLocaleFormat locale = SystemLocaleFormat();
    runner_.Start(
        SolveProgressTexts(state_.Lang()),
        [run, log, job = std::move(job)](const quillmar::TRunControl& control) {
            *run = job(*log, control);
            run->log = log;
        },
        [this, run, langIndex = state_.LangIndex, locale, ofTheSet = std::move(ofTheSet)] {
            Finish(std::move(*run), langIndex, locale, ofTheSet);
        },
        [this] { Refresh(); });
}

void TRunView::Refresh() {
    log_->Refresh();
}

void TRunView::Finish(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale,
                      const std::optional<quillmar::TSharedAssumptions>& ofTheSet) {
    Refresh();
    emit Working(false);
    // Before a failure's message, which waits for the user: its run is nothing to add.
    if (!run.Succeeded()) {
        state_.Run.Forget();
        Show(run, std::nullopt);
        return;
    }
    shownFields_ = run.texts;
    Show(run, ofTheSet ? std::nullopt : std::optional(quillmar::MakeTake(run, langIndex, locale)),
         ofTheSet);
}

void TRunView::FieldsShown() {
    shownFields_ = controls_.FieldTexts();
}

bool TRunView::FieldsTyped() const {
    return controls_.FieldTexts() != shownFields_;
}

void TRunView::Show(const quillmar::TSolveRun& run, std::optional<quillmar::TTakes> take,
                    const std::optional<quillmar::TSharedAssumptions>& ofTheSet) {
    const quillmar::TLang& lang = state_.Lang();
    if (!run.Succeeded()) {
        // A cancelled run says so in its log; the user needs no message for what they did.
        if (run.failure != quillmar::RunFailureKind::Cancelled)
            ShowErrorBox(form_, Q(quillmar::FailureText(*run.failure, lang)));
        if (run.failure == quillmar::RunFailureKind::Conversion)
            FocusFirstUnreadable(controls_.NumberFields(true),
                                 SystemLocaleFormat().decimalSeparator);
    }
    if (ofTheSet)
        state_.Run.ShowSetRun(run, *ofTheSet);
    else
        state_.Run.Show(run, std::move(take));
    solve_->setText(Q(lang.Buttons[quillmar::TButton::Solve]));
    if (run.Succeeded())
        solve_->setEnabled(false);
}

// Qt reports the change after it happened; as no change is ever refused, the tab left is
// simply the other one.
void TRunView::ShowTab(int index) {
    if (index == LogTab) {
        summary_->hide();
        log_->show();
    } else {
        summary_->setVisible(summary_->rowCount() > 0);
        log_->hide();
    }
}

void TRunView::Relabel(const quillmar::TLang& lang) {
    log_->SetMenuTexts(Q(lang.LogMenu[quillmar::TLogMenuItem::Copy]),
                       Q(lang.LogMenu[quillmar::TLogMenuItem::SelectAll]));
    tabs_->setTabText(SummaryTab, Q(lang.Tabs[quillmar::TTab::OptimalModes]));
    tabs_->setTabText(LogTab, Q(lang.Tabs[quillmar::TTab::Solving]));
    // The signs tell why as every tooltip does, in the current language; the rows keep theirs.
    MarkSigns();
}

void TRunView::ShowSummary(TRunShown::TChange change) {
    if (change == TRunShown::TChange::Unadded)
        return;
    if (change == TRunShown::TChange::Run) {
        summary_->setRowCount(0);
        for (const auto& row : state_.Run.Summary())
            summary_->AppendRow(Q(row.key), Q(row.value));
    }
    MarkSigns();
}

// A failed run leaves the signs as they were, over no row.
void TRunView::MarkSigns() {
    const auto& check = state_.Run.Check();
    if (check)
        warnings_->Mark(quillmar::SummaryWarnings(*check, state_.Lang()));
    summary_->viewport()->update();
}
