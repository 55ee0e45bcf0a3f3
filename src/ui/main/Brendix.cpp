// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/Brendix.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

#include "app/AppLook.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "app/WindowPlacement.h"
#include "document/DocumentCommands.h"
#include "document/SetDocument.h"
#include "graph/UGraph.h"
#include "main/MainControls.h"
#include "main/MaterialList.h"
#include "main/RunView.h"
#include "main/SessionKeeper.h"
#include "main/SetButtons.h"
#include "main/SetStateView.h"
#include "main/SummaryWarnings.h"
#include "results/GraphValues.h"
#include "runs/RunList.h"
#include "scheme/UShema.h"
#include "series/SeriesDialog.h"
#include "solver/RunRecipe.h"
#include "tasks/Runner.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DropDownWidth.h"
#include "widgets/KeyShortcuts.h"
#include "widgets/TabControl.h"

namespace {

// Builds the main window and passes what the user does in it to the objects that do the work. The
// constructor makes the runner, then the controls and their helpers, then the document, each
// needing what came before. A click that solves copies its inputs and hands a job to the run view,
// while set files go through the document and share the same runner. Changes to the set come back
// as signals that refresh the buttons, the count and the title. Busy, which joins the runner's
// state with that of a series, guards opening files and replaying runs.
constexpr QSize ClientSize{464, 359};

} // namespace

TForm1::TForm1(TAppState& state, FileChooser& chooser, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmar"));
    // Not smaller than the form as designed.
    setMinimumSize(ClientSize);
    resize(ClientSize);
    ApplyFormBackground(this);
    CentreOnScreen(this);
    // Before the controls, which show its runs.
    runner_ = new TRunner(this);
    // This fills controls_, runView_ and setButtons_, which FormCreate uses straight away. It
    // hands runner_ to the run view, so the runner has to exist by now.
    CreateControls();
    FormCreate();
    document_ = new TSetDocument(state_, chooser, *runner_, this);
    connect(document_, &TSetDocument::Working, this, &TForm1::HoldForJob);
    connect(&state_.SetChanges, &TSetChanges::changed, this, [this] { setButtons_->Show(); });
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TForm1::ShowSetState);
    connect(document_, &TSetDocument::FileChanged, this, &TForm1::ShowSetState);
    connect(document_, &TSetDocument::RunsOpened, this, &TForm1::ShowOpenedRun);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            &TForm1::ShowRunList);
    ShowSetState();
    // Busy goes in as a function, so the commands can ask for the state at the moment they are
    // used rather than the state now.
    AddDocumentCommands(*document_, *controls_->Get<QPushButton>("Button5"), state_.Set,
                        [this] { return Busy(); });
    setAcceptDrops(true);
}

// The run list goes first, while this window is whole: a note still being typed there is put
// into the set as its editor closes, and the set's change comes here.
TForm1::~TForm1() {
    // Left to QWidget's destructor, the list would go after members such as setButtons_, which the
    // handler of a set change still uses. If the list was never opened the pointer is null and the
    // delete does nothing.
    delete runList_;
}

// The two windows are made outside this class, so the pointers stay null until this call. The
// session keeper, made in the constructor, starts watching them here.
void TForm1::Attach(TForm2* graph, TForm3* scheme) {
    graph_ = graph;
    scheme_ = scheme;
    session_->Watch(graph_);
    session_->Watch(scheme_);
}

// A path that arrives during a job or a series is dropped, not queued.
void TForm1::OpenSetFile(const QString& path) {
    if (!Busy())
        document_->Open(path);
}

void TForm1::OfferRecovery(TSetAutosave& autosave, std::function<void()> then) {
    document_->OfferRecovery(autosave, std::move(then));
}

// Looks the widgets up by name and connects them. controls_ comes first because the helpers below
// are built on it. The lists are still empty here; FormCreate fills them.
void TForm1::CreateControls() {
    controls_ = std::make_unique<TMainControls>(this);
    Button1 = controls_->Get<QPushButton>("Button1");
    ComboBox1 = controls_->Get<TChoiceBox>("ComboBox1");
    ComboBox2 = controls_->Get<TChoiceBox>("ComboBox2");
    TabControl1 = controls_->Get<TTabControl>("TabControl1");
    setButtons_ = std::make_unique<TSetButtons>(*controls_, state_.Set, state_.Run);
    connect(&state_.Run, &TRunShown::changed, this,
            [this](TRunShown::TChange change) { setButtons_->RunChanged(change); });
    runView_ = new TRunView(*controls_, state_, *runner_, this);
    connect(runView_, &TRunView::Working, this, &TForm1::HoldForJob);
    // A sign of the summary asks for the check beside the scheme.
    connect(runView_->Warnings(), &TSummaryWarnings::SignClicked, this, &TForm1::Button6Click);
    setState_ = new TSetStateView(state_, this);
    connect(setState_, &TSetStateView::CountClicked, this, &TForm1::ShowRunList);
    session_ = new TSessionKeeper(*controls_, this);
    session_->Watch(this);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(TabControl1, &QTabBar::currentChanged, this, &TForm1::TabControl1Changing);
    connect(controls_->Get<QPushButton>("Button2"), &QPushButton::clicked, this,
            &TForm1::Button2Click);
    connect(controls_->Get<QPushButton>("Button4"), &QPushButton::clicked, this,
            &TForm1::Button4Click);
    connect(controls_->Get<QPushButton>("Button3"), &QPushButton::clicked, this,
            &TForm1::Button3Click);
    connect(controls_->Get<QPushButton>("Button6"), &QPushButton::clicked, this,
            &TForm1::Button6Click);
    connect(controls_->Get<QPushButton>("Button7"), &QPushButton::clicked, this,
            &TForm1::Button7Click);
    connect(ComboBox1, &TChoiceBox::Changed, this, &TForm1::EnableCalcBtn);
    // Typed, picked, or put back from a run or a session.
    const auto materialTip = [this] { ShowMaterialTip(*ComboBox1, state_.Lang()); };
    connect(ComboBox1, &TChoiceBox::Changed, this, materialTip);
    connect(ComboBox1, &TChoiceBox::editTextChanged, this, materialTip);
    connect(ComboBox2, &TChoiceBox::Changed, this, &TForm1::ChangeLang);
    ClickOnEnter(Button1, controls_->NumberFields(false));
}

void TForm1::FormCreate() {
    for (QLineEdit* edit : controls_->Edits())
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EnableCalcBtn);

    for (const auto& material : state_.Materials)
        ComboBox1->addItem(Q(material.Name));
    FitDropDownWidth(*ComboBox1);
    FitMaterialBox(*ComboBox1);
    ListVelocities(*ComboBox1, state_.Materials, state_.Lang().Units[quillmar::TUnit::Mpm]);
    ComboBox1->Choose(0);

    for (const auto& lang : state_.Langs)
        ComboBox2->addItem(Q(lang.Lang));
    FitDropDownWidth(*ComboBox2);
    ComboBox2->Choose(0);
    // The calls below read state_.Lang(), so the index has to match the box before they run.
    state_.LangIndex = ComboBox2->ChosenIndex();
    qtTexts_.Use(Q(state_.Lang().Code));
    controls_->ShowTips(state_.Lang());
    ShowMaterialTip(*ComboBox1, state_.Lang());

    runView_->FieldsShown();
    TabControl1->setCurrentIndex(TRunView::SummaryTab);
    // The tab is shown explicitly because a QTabBar does not emit currentChanged when the index
    // set is already the current one.
    runView_->ShowTab(TRunView::SummaryTab);
    setButtons_->Show();
}

void TForm1::EnableCalcBtn() {
    Button1->setEnabled(true);
}

void TForm1::Button1Click() {
    if (runner_->Running())
        return;
    // The job runs off this thread, so it gets copies of the field texts, materials and language
    // and touches neither widgets nor state_. Locale and time are read here, at the click. Unlike
    // a replayed run, a new one passes no assumptions of its own.
    runView_->Start(
        [texts = controls_->FieldTexts(), materials = state_.Materials, lang = state_.Lang(),
         locale = SystemLocaleFormat(),
         now = LocalNow()](quillmar::TCalcLog& log, const quillmar::TRunControl& control) {
            return quillmar::Solve(texts, materials, lang, locale, now, log, control);
        },
        std::nullopt);
}

// Replays a stored run from its recipe. An index past the end is ignored: with 3 runs, 0 to 2 are
// accepted and 3 is not.
void TForm1::ShowSetRun(std::size_t index) {
    if (Busy() || index >= state_.Set.Size())
        return;
    // Copies rather than references, since the set's storage may change while the replay is still
    // working from them.
    const quillmar::TRunRecipe recipe = state_.Set.Takes()[index].Recipe;
    const quillmar::TSharedAssumptions own = state_.Set.Takes()[index].Assumptions;
    controls_->ShowFieldTexts(recipe.fields);
    Reveal(this);
    // The log is not kept but made again: the run is deterministic, so this is its very log.
    runView_->Start(
        [recipe](quillmar::TCalcLog& log, const quillmar::TRunControl& control) {
            return quillmar::Replay(recipe, log, control);
        },
        own);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!document_->MayClose()) {
        event->ignore();
        return;
    }
    // Stopped only once the document has agreed to close, so a close the user calls off leaves the
    // run going.
    runner_->Abandon();
    QWidget::closeEvent(event);
}

// Qt delivers a drop only if the drag was accepted on entering, so other kinds of data are turned
// away here.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (TSetDocument::IsSetFileDrag(*event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    if (!TSetDocument::IsSetFileDrag(*event->mimeData()))
        return;
    event->acceptProposedAction();
    if (!Busy())
        document_->Drop(*event->mimeData());
}

void TForm1::TabControl1Changing(int index) {
    runView_->ShowTab(index);
}

void TForm1::Button2Click() {
    state_.Run.Add();
}

// The file is forgotten before the set is cleared, so a change announced by Clear finds the
// document already without its file when ShowSetState asks for the name.
void TForm1::Button4Click() {
    setButtons_->Reset();
    document_->ForgetFile();
    state_.Set.Clear();
}

void TForm1::ChangeLang() {
    // Typed text names no language: the current one stays.
    const int chosen = ComboBox2->ChosenIndex();
    if (chosen < 0)
        return;
    // Set before anything is relabelled, because state_.Lang() follows this index. LangChanged is
    // emitted last, when this window is already in the new language.
    state_.LangIndex = chosen;
    const quillmar::TLang& lang = state_.Lang();
    qtTexts_.Use(Q(lang.Code));
    controls_->Relabel(lang);
    runView_->Relabel(lang);
    ListVelocities(*ComboBox1, state_.Materials, lang.Units[quillmar::TUnit::Mpm]);
    controls_->ShowTips(lang);
    ShowMaterialTip(*ComboBox1, lang);
    ShowSetState();
    // The series dialog and the run list are made on first use, so either may still be null here.
    if (series_)
        series_->FormShow();
    if (runList_)
        runList_->Relabel();
    emit LangChanged();
}

void TForm1::Button3Click() {
    Reveal(graph_);
}

void TForm1::ShowRunList() {
    // Made once and then reused, so its signals are connected a single time. As a child of this
    // window it is still deleted explicitly in the destructor.
    if (!runList_) {
        runList_ = new TRunList(state_, this);
        connect(runList_, &TRunList::ShowRun, this, &TForm1::ShowSetRun);
        // A sheet holds copies of its runs, so it is made while a series adds more.
        connect(runList_, &TRunList::PrintRuns, this, [this](std::vector<std::size_t> runs) {
            if (!runner_->Running())
                document_->PrintSheet(std::move(runs));
        });
        connect(runList_, &TRunList::SaveSheet, this, [this](std::vector<std::size_t> runs) {
            if (!runner_->Running())
                document_->SaveSheet(std::move(runs));
        });
    }
    Reveal(runList_);
}

void TForm1::ShowOpenedRun(const quillmar::TSessionTexts& session) {
    // Judged before ShowSetRun, which overwrites the fields this answer depends on.
    const bool usersWork = state_.Run.Unadded() || runView_->FieldsTyped();
    // The newest run is the last: with 5 runs, index 4. The test for an empty set also keeps
    // Size() - 1 from wrapping round below zero.
    if (!usersWork && !state_.Set.Empty())
        ShowSetRun(state_.Set.Size() - 1);
    // The fields as the session left them, typed since its last run perhaps, over that run's.
    session_->Restore(session, !usersWork);
}

// ChangeLang is connected before the constructor makes the document, so document_ may still be
// null when this is called.
void TForm1::ShowSetState() {
    setState_->Show(document_ ? document_->File() : QString());
}

void TForm1::Button6Click() {
    Reveal(scheme_);
}

void TForm1::Button7Click() {
    if (!series_) {
        // The dialog gets a function instead of the texts, so it can read the fields as they are
        // whenever it asks, not as they were when it was made.
        series_ = new TSeriesDialog(
            state_, [this] { return controls_->FieldTexts(); }, this);
        connect(series_, &TSeriesDialog::RunsAdded, this, &TForm1::SeriesAdded);
        // setButtons_ keeps this state, and Busy reads it back from there.
        connect(series_, &TSeriesDialog::SeriesRunning, this,
                [this](bool running) { setButtons_->HoldForSeries(running); });
    }
    Reveal(series_);
}

// No series starts while a job runs; one already running keeps its Cancel.
void TForm1::HoldForJob(bool working) {
    // The null pointer leaves the dialog alone. series_ is itself null until the dialog is first
    // opened, so setButtons_ gets a null in that case too.
    setButtons_->HoldForJob(working, setButtons_->SeriesRunning() ? nullptr : series_);
}

// The runner is shared with the run view and the document, so its state covers their jobs as well
// as a solve.
bool TForm1::Busy() const {
    return runner_->Running() || setButtons_->SeriesRunning();
}

// The series' runs are successful runs, so Save is enabled as a run enables it; the last run
// is no longer Add's. The graph shows the result that changed most against what the series
// varied.
void TForm1::SeriesAdded(quillmar::TSeriesField field) {
    state_.Run.Forget();
    if (graph_) {
        // The series is the set's last group; earlier runs would make any result look varied.
        const auto& takes = state_.Set.Takes();
        // Only the group of the last run is compared: if that run is in group 3, runs of groups 1
        // and 2 do not count. The test for an empty set is needed because back() on an empty
        // container is undefined.
        graph_->ShowItem(
            GraphItemOf(field),
            quillmar::MostVaryingValue(takes, takes.empty() ? std::nullopt
                                                            : std::optional(takes.back().Group)));
        Reveal(graph_);
    }
}
