// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/SeriesDialog.h"

#include <memory>
#include <utility>
#include <variant>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/AppLook.h"
#include "app/ControlTips.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "results/DependencyGraph.h"
#include "results/RunGroup.h"
#include "solver/RunFailure.h"
#include "tasks/Runner.h"
#include "widgets/Controls.h"
#include "widgets/ErrorBox.h"

namespace {

using quillmar::TSeriesText;

// Runs the calculation over a range of values of one chosen quantity and adds the runs that
// succeed to the shared result set as one group. RunClick reads the entries and starts a job,
// whose thread leaves each finished run in finished_ under finishedMutex_. TakeFinished moves what
// has gathered there into the set in batches, and SeriesDone collects the rest, frees the controls
// and writes the summary. Closing the dialog during a series only cancels it, and the window goes
// once the job has ended.
constexpr int ClientWidth = 300;
constexpr int ClientHeight = 262;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = Make<QLabel>(parent, name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

// Gives the number of the TDependency that matches the quantity varied. Rpm leaves the switch for
// the last return, which also answers for a value outside the enumerators. With no default label,
// a compiler can warn of a field added later and not handled here.
int GraphItemOf(quillmar::TSeriesField field) {
    using quillmar::TDependency;
    switch (field) {
    case quillmar::TSeriesField::Velocity:
        return static_cast<int>(TDependency::V1);
    case quillmar::TSeriesField::Diameter:
        return static_cast<int>(TDependency::D);
    case quillmar::TSeriesField::Length:
        return static_cast<int>(TDependency::L);
    case quillmar::TSeriesField::Nozzle:
        return static_cast<int>(TDependency::d);
    case quillmar::TSeriesField::Thickness:
        return static_cast<int>(TDependency::RequiredThickness);
    case quillmar::TSeriesField::Rpm:
        break;
    }
    return static_cast<int>(TDependency::n);
}

// fields is kept and called anew at each start of a series, so a series works on what it returns
// at that moment, not at the opening of the dialog.
TSeriesDialog::TSeriesDialog(TAppState& state, TFieldsReader fields, QWidget* owner)
    : TOwnedWindow(owner), state_(state), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("SeriesDialog"));
    // The controls stand at fixed coordinates without a layout, so the size is fixed too: the
    // Close button ends at 192 + 100 = 292 of 300 across and 230 + 25 = 255 of 262 down.
    setFixedSize(ClientWidth, ClientHeight);
    // Not modal: the graph a series opens can be used at once. While a series runs the main
    // window holds its own controls.
    setWindowModality(Qt::NonModal);
    ApplyFormBackground(this);
    CreateControls();
    runner_ = new TRunner(this);
}

// The series' thread writes into this dialog: it must end before anything here goes.
TSeriesDialog::~TSeriesDialog() {
    // The runner is a child object, which the QObject base would delete only after finished_ and
    // its mutex had gone, too late for a job still writing to them.
    runner_->Abandon();
}

void TSeriesDialog::CreateControls() {
    Label1 = MakeLabel(this, "Label1", {8, 8, 80, 21});
    ComboBox1 = Make<QComboBox>(this, "ComboBox1");
    ComboBox1->setGeometry(92, 8, 200, 21);
    Label2 = MakeLabel(this, "Label2", {8, 38, 80, 21});
    Edit1 = MakeEdit(this, "Edit1", {92, 38, 85, 21});
    Label3 = MakeLabel(this, "Label3", {8, 65, 80, 21});
    Edit2 = MakeEdit(this, "Edit2", {92, 65, 85, 21});
    Label4 = MakeLabel(this, "Label4", {8, 92, 80, 21});
    Edit3 = MakeEdit(this, "Edit3", {92, 92, 85, 21});
    Button1 = MakeButton(this, "Button1", {192, 38, 100, 25}, {});
    Button1->setDefault(true);
    Memo1 = Make<QPlainTextEdit>(this, "Memo1");
    Memo1->setGeometry(8, 122, 284, 101);
    Memo1->setReadOnly(true);
    Button2 = MakeButton(this, "Button2", {192, 230, 100, 25}, {});

    // From, to and step take the unit of the quantity chosen.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Emptying the list in FormShow reports index -1, which is no quantity.
        if (index >= 0)
            ShowSeriesTips(TipControls(), state_.Lang(),
                           static_cast<quillmar::TSeriesField>(index));
    });
    connect(Button1, &QPushButton::clicked, this, &TSeriesDialog::RunClick);
    // Close goes through reject as Escape does, so that it cancels a running series first.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Texts follow the language current at opening, and its changes while open.
void TSeriesDialog::FormShow() {
    const quillmar::TLang& lang = state_.Lang();
    setWindowTitle(Q(lang.Series[TSeriesText::Title]));
    Label1->setText(Q(lang.Series[TSeriesText::Quantity]));
    Label2->setText(Q(lang.Series[TSeriesText::From]));
    Label3->setText(Q(lang.Series[TSeriesText::To]));
    Label4->setText(Q(lang.Series[TSeriesText::Step]));
    Button1->setText(Q(lang.Series[TSeriesText::Run]));
    Button2->setText(Q(lang.Series[TSeriesText::Close]));
    for (auto [field, label] : {std::pair<QWidget*, QLabel*>{ComboBox1, Label1},
                                {Edit1, Label2},
                                {Edit2, Label3},
                                {Edit3, Label4}})
        NameForReader(field, label->text());
    NameForReader(Memo1, Q(lang.Access[quillmar::TAccessText::SeriesOutcome]));
    // The shortcuts have to follow setText, which replaces a button's shortcut with the mnemonic
    // of its new text.
    Button1->setShortcut(QKeySequence(Q(lang.AccessKeys[quillmar::TAccessKey::SeriesRun])));
    Button2->setShortcut(QKeySequence(Q(lang.AccessKeys[quillmar::TAccessKey::SeriesClose])));
    // Clearing the list loses the choice, so it is noted first and set again after; at the first
    // opening the index is -1 and becomes 0.
    const int chosen = std::max(ComboBox1->currentIndex(), 0);
    ComboBox1->clear();
    // An item's index is cast to TSeriesField, so the names have to stand in the order of its
    // enumerators.
    for (const std::string& name : lang.SeriesFields)
        ComboBox1->addItem(Q(name));
    ComboBox1->setCurrentIndex(chosen);
    ShowSeriesTips(TipControls(), lang, static_cast<quillmar::TSeriesField>(chosen));
}

std::array<QWidget*, 6> TSeriesDialog::TipControls() const {
    return {ComboBox1, Edit1, Edit2, Edit3, Button1, Button2};
}

void TSeriesDialog::RunClick() {
    // The count, the group and the finished runs serve one series at a time.
    if (runner_->Running())
        return;
    const quillmar::TLang& lang = state_.Lang();
    const quillmar::TLocaleFormat locale = SystemLocaleFormat();
    auto values = quillmar::ReadSeriesValues(U8(Edit1->text()), U8(Edit2->text()),
                                             U8(Edit3->text()), locale.decimalSeparator);
    // Nothing has been changed yet, so refused entries leave the last summary in place.
    if (const auto* refusal = std::get_if<quillmar::SeriesRefusal>(&values)) {
        ShowErrorBox(this, Q(quillmar::SeriesRefusalText(*refusal, lang)));
        return;
    }

    const auto field = static_cast<quillmar::TSeriesField>(ComboBox1->currentIndex());
    Memo1->clear();
    added_ = 0;
    group_ = {quillmar::SeriesGroupName(field, U8(Edit1->text()), U8(Edit2->text()),
                                        U8(Edit3->text()), locale.decimalSeparator)};
    // Without this, a series repeated with the same entries would find its equal group still in
    // the set and join it instead of getting its own.
    groupIndex_.reset();
    // Button2 is left out, as it is the way to cancel by closing. SeriesDone releases the hold and
    // sends the matching SeriesRunning(false).
    runHold_.Hold({ComboBox1, Edit1, Edit2, Edit3, Button1});
    emit SeriesRunning(true);
    // The job gets copies of everything it reads, so nothing on this side can change under it.
    auto outcome = std::make_shared<quillmar::TSeriesOutcome>();
    // fields_() is called as the capture is made, on this side and not in the job. The outcome is
    // shared: the job fills it and the end callback reads it.
    runner_->Start(
        {Q(lang.Series[TSeriesText::Title]), Q(lang.Series[TSeriesText::ValuesDone]),
         Q(lang.Series[TSeriesText::RunsAdded]), Q(lang.Progress[quillmar::TProgress::Cancel])},
        [this, outcome, fields = fields_(), field,
         values = std::get<std::vector<double>>(std::move(values)), materials = state_.Materials,
         lang, langIndex = state_.LangIndex, locale,
         assumptions = state_.Run.NextRunAssumptions()](const quillmar::TRunControl& control) {
            *outcome = quillmar::RunSeries(
                {fields, field, values, materials, lang, locale, LocalNow},
                [this, langIndex, &locale, &assumptions](quillmar::TSeriesStep& step) {
                    // A failed run makes no take; the summary lists failures from the outcome
                    // instead.
                    if (!step.run.Succeeded())
                        return;
                    const std::lock_guard lock(finishedMutex_);
                    finished_.push_back(
                        quillmar::MakeTake(step.run, langIndex, locale, assumptions));
                },
                control);
        },
        [this, field, outcome] { SeriesDone(field, *outcome); }, [this] { TakeFinished(); });
}

// With a series running, this only asks it to stop and notes the wish to close; the window stays
// until SeriesDone finds closeWhenDone_ set.
void TSeriesDialog::reject() {
    if (runner_->Running()) {
        closeWhenDone_ = true;
        runner_->Cancel();
        return;
    }
    QDialog::reject();
}

// Swapping with an empty list keeps the lock short: the series' thread never waits for the set to
// take the runs in. A call that finds nothing new changes nothing.
void TSeriesDialog::TakeFinished() {
    std::vector<quillmar::TTakes> batch;
    {
        const std::lock_guard lock(finishedMutex_);
        batch.swap(finished_);
    }
    if (batch.empty())
        return;
    added_ += batch.size();
    // Made with the first runs, so that a series that adds none leaves no empty group; made
    // again if the set let it go meanwhile.
    const auto& groups = state_.Set.Groups();
    // The bound is tested before the index is used. With the group noted at 2, a set now holding
    // two groups fails the bound, and one holding another group at 2 fails the comparison; either
    // way the group is added again.
    if (!groupIndex_ || *groupIndex_ >= groups.size() || groups[*groupIndex_] != group_)
        groupIndex_ = state_.Set.AddGroup(group_);
    state_.Set.Append(std::move(batch), *groupIndex_);
}

void TSeriesDialog::SeriesDone(quillmar::TSeriesField field,
                               const quillmar::TSeriesOutcome& outcome) {
    // Runs finished since the last call are collected first, so that the count below includes them
    // and they are in the set before RunsAdded is sent.
    TakeFinished();
    runHold_.Release();
    emit SeriesRunning(false);
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        // The base is called directly, past the override that would ask the runner again. It only
        // hides the window, and the rest of this method still runs.
        QDialog::reject();
    }
    const quillmar::TLang& lang = state_.Lang();
    // A refused series ends with its error box: the memo stays as cleared at the start, and
    // RunsAdded is not sent.
    if (outcome.refused) {
        ShowErrorBox(this, Q(quillmar::FailureText(*outcome.refused, lang)));
        return;
    }
    QStringList summary{Q(lang.Series[TSeriesText::RunsAdded]) + QStringLiteral(": ") +
                        QString::number(added_)};
    if (!outcome.failed.empty()) {
        summary << Q(lang.Series[TSeriesText::Failed]) + ':';
        for (const quillmar::TSeriesFailure& failure : outcome.failed)
            summary << Q(failure.valueText) + QStringLiteral(": ") +
                           Q(quillmar::FailureText(failure.kind, lang));
    }
    if (outcome.cancelled)
        summary << Q(lang.Series[TSeriesText::Cancelled]);
    Memo1->setPlainText(summary.join('\n'));
    // A cancelled series counts too: if 3 runs were added before the cancel, the signal is still
    // sent.
    if (added_ > 0)
        emit RunsAdded(field);
}
