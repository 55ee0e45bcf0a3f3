// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/Brendix.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include "app/AppLook.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "document/SetDocument.h"
#include "graph/UGraph.h"
#include "main/LogView.h"
#include "main/MainControls.h"
#include "main/MaterialList.h"
#include "main/SummaryWarnings.h"
#include "main/UnreadableField.h"
#include "results/GraphValues.h"
#include "runs/RunList.h"
#include "scheme/ModeCheckPanel.h"
#include "scheme/UShema.h"
#include "series/SeriesDialog.h"
#include "solver/ModeCheckText.h"
#include "solver/RunFailure.h"
#include "solver/RunRecipe.h"
#include "tasks/Runner.h"
#include "widgets/Anchors.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DropDownWidth.h"
#include "widgets/ErrorBox.h"
#include "widgets/KeyShortcuts.h"
#include "widgets/TabControl.h"
#include "widgets/ValueListEditor.h"

namespace {

constexpr QSize ClientSize{464, 359};
constexpr int SummaryTab = 0;
constexpr int LogTab = 1;
// The count of the set's runs stands in the free strip above the distance's group, at the
// form's right edge.
constexpr int RunCountRight = 455;
constexpr int RunCountHeight = 16;

// What Solve's progress window says.
TProgressTexts SolveProgressTexts(const quillmar::TLang& lang) {
    using quillmar::TProgress;
    return {Q(lang.Buttons[quillmar::TButton::Solving]),
            Q(lang.Progress[TProgress::DistancesWalked]),
            Q(lang.Progress[TProgress::ModesAccepted]), Q(lang.Progress[TProgress::Cancel])};
}

// Shows a window beside this one, without waiting for it.
void Reveal(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TForm1::TForm1(TAppState& state, FileChooser& chooser, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmar"));
    // Not smaller than the form as designed.
    setMinimumSize(ClientSize);
    resize(ClientSize);
    ApplyFormBackground(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ClientSize,
                                        screen->availableGeometry()));
    CreateControls();
    FormCreate();
    runner_ = new TRunner(this);
    document_ = new TSetDocument(state_, chooser, *runner_, this);
    connect(document_, &TSetDocument::Working, this, &TForm1::HoldForJob);
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TForm1::ShowSetButtons);
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TForm1::ShowSetState);
    connect(document_, &TSetDocument::FileChanged, this, &TForm1::ShowSetState);
    connect(document_, &TSetDocument::RunsOpened, this, &TForm1::ShowOpenedRun);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            &TForm1::ShowRunList);
    ShowSetState();
    connect(Button5, &QPushButton::clicked, document_, [this] { document_->Save(); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        if (!Busy())
            document_->Save();
    });
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        if (!Busy())
            document_->PrintSheet(quillmar::EveryRun(state_.Set));
    });
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [this] {
        if (!Busy())
            document_->OpenChosen();
    });
    setAcceptDrops(true);
}

TForm1::~TForm1() = default;

void TForm1::Attach(TForm2* graph, TForm3* scheme) {
    graph_ = graph;
    scheme_ = scheme;
    if (!scheme_)
        return;
    // The check of each run marks the summary again, as does each change of its assumptions.
    connect(scheme_->CheckPanel(), &TModeCheckPanel::CheckChanged, this, &TForm1::MarkSummary);
    connect(scheme_->CheckPanel(), &TModeCheckPanel::CheckChanged, this, [this] {
        if (runList_)
            runList_->Refresh();
    });
    connect(summaryWarnings_, &TSummaryWarnings::SignClicked, this, &TForm1::Button6Click);
}

void TForm1::OpenSetFile(const QString& path) {
    if (!Busy())
        document_->Open(path);
}

void TForm1::OfferRecovery(TSetAutosave& autosave, std::function<void()> then) {
    document_->OfferRecovery(autosave, std::move(then));
}

void TForm1::CreateControls() {
    controls_ = std::make_unique<TMainControls>(this);
    Button1 = controls_->Get<QPushButton>("Button1");
    Button2 = controls_->Get<QPushButton>("Button2");
    Button3 = controls_->Get<QPushButton>("Button3");
    Button4 = controls_->Get<QPushButton>("Button4");
    Button5 = controls_->Get<QPushButton>("Button5");
    ComboBox1 = controls_->Get<TChoiceBox>("ComboBox1");
    ComboBox2 = controls_->Get<TChoiceBox>("ComboBox2");
    TabControl1 = controls_->Get<TTabControl>("TabControl1");
    ValueListEditor1 = controls_->Get<TValueListEditor>("ValueListEditor1");
    Memo1 = controls_->Get<TLogView>("Memo1");
    summaryWarnings_ = new TSummaryWarnings(ValueListEditor1);
    runCount_ = new QToolButton(this);
    runCount_->setObjectName(QStringLiteral("RunCount"));
    runCount_->setAutoRaise(true);
    runCount_->setFocusPolicy(Qt::NoFocus);
    runCount_->setCursor(Qt::PointingHandCursor);
    runCount_->setGeometry(RunCountRight, 0, 0, RunCountHeight);
    connect(runCount_, &QToolButton::clicked, this, &TForm1::ShowRunList);
    (new TAnchors(this))->Add(runCount_, Qt::TopEdge | Qt::RightEdge);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(TabControl1, &QTabBar::currentChanged, this, &TForm1::TabControl1Changing);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(controls_->Get<QPushButton>("Button6"), &QPushButton::clicked, this,
            &TForm1::Button6Click);
    connect(controls_->Get<QPushButton>("Button7"), &QPushButton::clicked, this,
            &TForm1::Button7Click);
    connect(ComboBox1, &TChoiceBox::Changed, this, &TForm1::EnableCalcBtn);
    connect(ComboBox2, &TChoiceBox::Changed, this, &TForm1::ChangeLang);
    ClickOnEnter(Button1, controls_->NumberFields(false));
}

void TForm1::FormCreate() {
    for (QLineEdit* edit : controls_->Edits())
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EnableCalcBtn);
    Memo1->SetLog(nullptr);

    for (const auto& material : state_.Materials)
        ComboBox1->addItem(Q(material.Name));
    FitDropDownWidth(*ComboBox1);
    ListVelocities(*ComboBox1, state_.Materials, state_.Lang().Units[quillmar::TUnit::Mpm]);
    ComboBox1->Choose(0);

    for (const auto& lang : state_.Langs)
        ComboBox2->addItem(Q(lang.Lang));
    FitDropDownWidth(*ComboBox2);
    ComboBox2->Choose(0);
    state_.LangIndex = ComboBox2->ChosenIndex();
    qtTexts_.Use(Q(state_.Lang().Code));
    controls_->ShowTips(state_.Lang());

    shownFields_ = controls_->FieldTexts();
    TabControl1->setCurrentIndex(SummaryTab);
    ValueListEditor1->hide();
    Memo1->hide();
    ShowSetButtons();
}

void TForm1::EnableCalcBtn() {
    Button1->setEnabled(true);
}

void TForm1::Button1Click() {
    if (runner_->Running())
        return;
    StartRun(
        [texts = controls_->FieldTexts(), materials = state_.Materials, lang = state_.Lang(),
         locale = SystemLocaleFormat(),
         now = LocalNow()](quillmar::TCalcLog& log, const quillmar::TRunControl& control) {
            return quillmar::Solve(texts, materials, lang, locale, now, log, control);
        },
        false);
}

void TForm1::ShowSetRun(std::size_t index) {
    if (Busy() || index >= state_.Set.Size())
        return;
    const quillmar::TRunRecipe recipe = state_.Set.Takes()[index].Recipe;
    controls_->ShowFieldTexts(recipe.fields);
    Reveal(this);
    // The log is not kept but made again: the run is deterministic, so this is its very log.
    StartRun(
        [recipe](quillmar::TCalcLog& log, const quillmar::TRunControl& control) {
            return quillmar::Replay(recipe, log, control);
        },
        true);
}

void TForm1::StartRun(TRunJob job, bool ofTheSet) {
    const quillmar::TLang& lang = state_.Lang();
    Button1->setText(Q(lang.Buttons[quillmar::TButton::Solving]));
    ValueListEditor1->setRowCount(0);
    if (TabControl1->currentIndex() == SummaryTab)
        ValueListEditor1->show();
    auto log = std::make_shared<quillmar::TCalcLog>();
    Memo1->SetLog(log);
    HoldForJob(true);
    // Painted now: a short run may be over before the next paint.
    repaint();

    // The job gets copies of everything it reads, so nothing on this side can change under it.
    auto run = std::make_shared<quillmar::TSolveRun>();
    const quillmar::TLocaleFormat locale = SystemLocaleFormat();
    runner_->Start(
        SolveProgressTexts(lang),
        [run, log, job = std::move(job)](const quillmar::TRunControl& control) {
            *run = job(*log, control);
            run->log = log;
        },
        [this, run, langIndex = state_.LangIndex, locale, ofTheSet] {
            ShowRun(std::move(*run), langIndex, locale, ofTheSet);
        },
        [this] { Memo1->Refresh(); });
}

void TForm1::ShowRun(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale,
                     bool ofTheSet) {
    Memo1->Refresh();
    HoldForJob(false);
    const quillmar::TLang& lang = state_.Lang();
    if (!run.Succeeded()) {
        unadded_.reset();
        ShowSetButtons();
        // A cancelled run says so in its log; the user needs no message for what they did.
        if (run.failure != quillmar::RunFailureKind::Cancelled)
            ShowErrorBox(this, Q(quillmar::FailureText(*run.failure, lang)));
        if (run.failure == quillmar::RunFailureKind::Conversion)
            FocusFirstUnreadable(controls_->NumberFields(true),
                                 SystemLocaleFormat().decimalSeparator);
        Button1->setText(Q(lang.Buttons[quillmar::TButton::Solve]));
        if (scheme_)
            scheme_->CheckRun(run);
        return;
    }
    for (const auto& row : run.rows)
        ValueListEditor1->AppendRow(Q(row.key), Q(row.value));
    if (scheme_)
        scheme_->CheckRun(run);
    shownFields_ = run.texts;
    if (ofTheSet)
        unadded_.reset();
    else
        unadded_ = quillmar::MakeTake(run, langIndex, locale);
    saveEnabled_ = true;

    Button1->setText(Q(lang.Buttons[quillmar::TButton::Solve]));
    Button1->setEnabled(false);
    ShowSetButtons();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!document_->MayClose()) {
        event->ignore();
        return;
    }
    runner_->Abandon();
    QWidget::closeEvent(event);
}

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

// Qt reports the change after it happened; as no change is ever refused, the tab left is
// simply the other one.
void TForm1::TabControl1Changing(int index) {
    if (index == LogTab) {
        ValueListEditor1->hide();
        Memo1->show();
    } else {
        ValueListEditor1->setVisible(ValueListEditor1->rowCount() > 0);
        Memo1->hide();
    }
}

void TForm1::Button2Click() {
    if (!unadded_)
        return;
    auto take = std::move(*unadded_);
    unadded_.reset();
    state_.Set.Add(std::move(take));
}

void TForm1::Button4Click() {
    saveEnabled_ = false;
    document_->ForgetFile();
    state_.Set.Clear();
}

void TForm1::ChangeLang() {
    // Typed text names no language: the current one stays.
    const int chosen = ComboBox2->ChosenIndex();
    if (chosen < 0)
        return;
    state_.LangIndex = chosen;
    const quillmar::TLang& lang = state_.Lang();
    qtTexts_.Use(Q(lang.Code));
    controls_->Relabel(lang);
    Memo1->SetMenuTexts(Q(lang.LogMenu[quillmar::TLogMenuItem::Copy]),
                        Q(lang.LogMenu[quillmar::TLogMenuItem::SelectAll]));
    ListVelocities(*ComboBox1, state_.Materials, lang.Units[quillmar::TUnit::Mpm]);
    TabControl1->setTabText(SummaryTab, Q(lang.Tabs[quillmar::TTab::OptimalModes]));
    TabControl1->setTabText(LogTab, Q(lang.Tabs[quillmar::TTab::Solving]));
    controls_->ShowTips(lang);
    ShowSetState();
    if (series_)
        series_->FormShow();
    if (runList_)
        runList_->Relabel();
}

void TForm1::Button3Click() {
    Reveal(graph_);
}

void TForm1::ShowRunList() {
    if (!runList_) {
        runList_ = new TRunList(state_, this);
        connect(runList_, &TRunList::ShowRun, this, &TForm1::ShowSetRun);
        connect(runList_, &TRunList::PrintRuns, this, [this](std::vector<std::size_t> runs) {
            if (!Busy())
                document_->PrintSheet(std::move(runs));
        });
    }
    Reveal(runList_);
}

void TForm1::ShowOpenedRun() {
    if (!unadded_ && controls_->FieldTexts() == shownFields_ && !state_.Set.Empty())
        ShowSetRun(state_.Set.Size() - 1);
}

void TForm1::ShowSetState() {
    const quillmar::TLang& lang = state_.Lang();
    runCount_->setText(Q(lang.RunList[quillmar::TRunListText::Count])
                           .arg(static_cast<qulonglong>(state_.Set.Size())));
    runCount_->setToolTip(Q(lang.RunList[quillmar::TRunListText::CountTip]));
    // Its right edge stays where the form put it, whatever the text's width.
    const int right = runCount_->x() + runCount_->width();
    const int width = runCount_->sizeHint().width();
    runCount_->setGeometry(right - width, 0, width, RunCountHeight);
    const QString file = document_ ? document_->File() : QString();
    if (file.isEmpty()) {
        setWindowTitle(QStringLiteral("Quillmar"));
        return;
    }
    setWindowTitle(QFileInfo(file).fileName() + (state_.Set.Unsaved() ? "*" : "") +
                   QStringLiteral(" — Quillmar"));
}

void TForm1::Button6Click() {
    Reveal(scheme_);
}

void TForm1::Button7Click() {
    if (!series_) {
        series_ = new TSeriesDialog(
            state_, [this] { return controls_->FieldTexts(); }, this);
        connect(series_, &TSeriesDialog::RunsAdded, this, &TForm1::SeriesAdded);
        connect(series_, &TSeriesDialog::SeriesRunning, this, [this](bool running) {
            if (running)
                controls_->Hold(seriesHold_);
            else
                seriesHold_.Release();
            ShowSetButtons();
        });
    }
    Reveal(series_);
}

// A job of this window holds the series dialog too, which stays open beside the window: no
// series may start meanwhile, nor a file be read while one runs.
void TForm1::HoldForJob(bool working) {
    if (!working) {
        runHold_.Release();
        ShowSetButtons();
        return;
    }
    controls_->Hold(runHold_);
    if (series_)
        runHold_.Hold(series_);
}

bool TForm1::Busy() const {
    return runner_->Running() || seriesHold_.Holding();
}

// The series' runs are successful runs, so Save is enabled as a run enables it; the last run
// is no longer Add's. The graph shows the result that changed most against what the series
// varied.
void TForm1::SeriesAdded(quillmar::TSeriesField field) {
    unadded_.reset();
    ShowSetButtons();
    if (graph_) {
        graph_->ShowItem(GraphItemOf(field), quillmar::MostVaryingValue(state_.Set.Takes()));
        Reveal(graph_);
    }
}

// Graph and Reset while the set holds runs; Save once a run was made or the set held runs,
// until Reset; Add while the last run waits to be added. What a job holds stays held.
void TForm1::ShowSetButtons() {
    if (runHold_.Holding() || seriesHold_.Holding())
        return;
    const bool any = !state_.Set.Empty();
    saveEnabled_ = saveEnabled_ || any;
    Button2->setEnabled(unadded_.has_value());
    Button3->setEnabled(any);
    Button4->setEnabled(any);
    Button5->setEnabled(saveEnabled_);
}

void TForm1::MarkSummary() {
    const auto& check = scheme_->CheckPanel()->Check();
    if (check)
        summaryWarnings_->Mark(quillmar::SummaryWarnings(*check, state_.Lang()));
    ValueListEditor1->viewport()->update();
}
