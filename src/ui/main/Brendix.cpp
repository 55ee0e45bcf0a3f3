#include "main/Brendix.h"

#include <memory>
#include <variant>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include "app/AppLook.h"
#include "app/ControlTips.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "document/BackgroundSave.h"
#include "document/FileChooser.h"
#include "document/SetAutosave.h"
#include "document/SetQuestions.h"
#include "graph/UGraph.h"
#include "main/LogView.h"
#include "main/MaterialList.h"
#include "main/SummaryWarnings.h"
#include "main/UnreadableField.h"
#include "results/Autosave.h"
#include "results/CsvTable.h"
#include "results/GraphValues.h"
#include "results/ReportFile.h"
#include "results/SetFile.h"
#include "scheme/ModeCheckPanel.h"
#include "scheme/UShema.h"
#include "series/SeriesDialog.h"
#include "solver/ModeCheckText.h"
#include "tasks/Runner.h"
#include "widgets/Anchors.h"
#include "widgets/ChoiceBox.h"
#include "widgets/Controls.h"
#include "widgets/DropDownWidth.h"
#include "widgets/ErrorBox.h"
#include "widgets/GroupBox.h"
#include "widgets/KeyShortcuts.h"
#include "widgets/TabControl.h"
#include "widgets/ValueListEditor.h"

namespace {

constexpr QSize ClientSize{464, 359};
constexpr int SummaryTab = 0;
constexpr int LogTab = 1;

// Labels size themselves to their text. The form places each by its left edge; a
// right-aligned one keeps its right edge when a language change gives it another text.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at, const QString& text,
                  Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = Make<QLabel>(parent, name);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setText(text);
    label->adjustSize();
    label->move(at);
    return label;
}

void SetCaption(QLabel* label, const std::string& text) {
    const int right = label->x() + label->width();
    label->setText(Q(text));
    label->adjustSize();
    if (label->alignment() & Qt::AlignRight)
        label->move(right - label->width(), label->y());
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& title) {
    auto* box = Make<TGroupBox>(parent, name);
    box->setGeometry(geometry);
    box->setTitle(title);
    return box;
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
    : QWidget(parent), state_(state), chooser_(chooser) {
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
    AnchorControls();
    SetTabOrder();
    FormCreate();
    runner_ = new TRunner(this);
}

void TForm1::Attach(TForm2* graph, TForm3* scheme) {
    graph_ = graph;
    scheme_ = scheme;
    if (!scheme_)
        return;
    // The check of each run marks the summary again, as does each change of its assumptions.
    connect(scheme_->CheckPanel(), &TModeCheckPanel::CheckChanged, this, &TForm1::MarkSummary);
    connect(summaryWarnings_, &TSummaryWarnings::SignClicked, this, &TForm1::Button6Click);
}

// The form as designed: places, sizes and the Russian texts it shows until the language
// changes. Its range labels are capitalised, unlike those of the language table.
void TForm1::CreateControls() {
    const QString mm = QStringLiteral("мм");
    Label1 = MakeLabel(this, "Label1", {8, 19}, QStringLiteral("Диаметр детали D"));
    Edit1 = MakeEdit(this, "Edit1", {124, 16, 85, 21});
    Label2 = MakeLabel(this, "Label2", {215, 19}, mm);
    Label3 = MakeLabel(this, "Label3", {8, 46}, QStringLiteral("Длина детали L"));
    Edit2 = MakeEdit(this, "Edit2", {124, 43, 85, 21});
    Label4 = MakeLabel(this, "Label4", {215, 46}, mm);
    Label5 = MakeLabel(this, "Label5", {8, 73}, QStringLiteral("Диаметр сопла d"));
    Edit3 = MakeEdit(this, "Edit3", {124, 70, 85, 21});
    Label6 = MakeLabel(this, "Label6", {215, 73}, mm);
    Label7 = MakeLabel(this, "Label7", {8, 100}, QStringLiteral("Материал проволоки"));
    ComboBox1 = Make<TChoiceBox>(this, "ComboBox1");
    ComboBox1->setGeometry(124, 97, 85, 21);
    Label9 = MakeLabel(this, "Label9", {8, 127}, QStringLiteral("Скорость n"));
    Edit5 = MakeEdit(this, "Edit5", {124, 124, 85, 21});
    Label10 = MakeLabel(this, "Label10", {215, 127}, QStringLiteral("об/мин"));
    Label11 = MakeLabel(this, "Label11", {8, 154}, QStringLiteral("Толщина покрытия Δ"));
    Edit6 = MakeEdit(this, "Edit6", {124, 151, 85, 21});
    Label12 = MakeLabel(this, "Label12", {215, 154}, mm);

    GroupBox1 = MakeGroupBox(this, "GroupBox1", {252, 16, 203, 51},
                             QStringLiteral("Расстояние до детали h"));
    Label15 = MakeLabel(GroupBox1, "Label15", {15, 25}, QStringLiteral("От"), Qt::AlignRight);
    Edit7 = MakeEdit(GroupBox1, "Edit7", {35, 20, 58, 21});
    Label16 = MakeLabel(GroupBox1, "Label16", {99, 22}, QStringLiteral("До"), Qt::AlignRight);
    Edit8 = MakeEdit(GroupBox1, "Edit8", {119, 18, 58, 21});
    Label14 = MakeLabel(GroupBox1, "Label14", {183, 23}, mm);
    Label13 = MakeLabel(GroupBox1, "Label13", {182, 47}, QString());

    GroupBox2 = MakeGroupBox(this, "GroupBox2", {252, 73, 203, 51}, QStringLiteral("Угол α"));
    Label19 = MakeLabel(GroupBox2, "Label19", {15, 25}, QStringLiteral("От"), Qt::AlignRight);
    Edit9 = MakeEdit(GroupBox2, "Edit9", {35, 20, 58, 21});
    Label20 = MakeLabel(GroupBox2, "Label20", {99, 23}, QStringLiteral("До"), Qt::AlignRight);
    Edit10 = MakeEdit(GroupBox2, "Edit10", {119, 18, 58, 21});
    Label18 = MakeLabel(GroupBox2, "Label18", {183, 18}, QStringLiteral("°"));
    Label17 = MakeLabel(GroupBox2, "Label17", {182, 47}, QString());

    Button1 = MakeButton(this, "Button1", {252, 130, 203, 46}, QStringLiteral("Расчет"));

    TabControl1 = Make<TTabControl>(this, "TabControl1");
    TabControl1->setGeometry(0, 181, 464, 151);
    TabControl1->addTab(QStringLiteral("Оптимальные режимы"));
    TabControl1->addTab(QStringLiteral("Ход решения"));
    ValueListEditor1 = Make<TValueListEditor>(TabControl1, "ValueListEditor1");
    ValueListEditor1->setGeometry(4, 24, 456, 123);
    summaryWarnings_ = new TSummaryWarnings(ValueListEditor1);
    Memo1 = Make<TLogView>(TabControl1, "Memo1");
    Memo1->setGeometry(4, 24, 456, 123);
    Memo1->SetMenuTexts(QStringLiteral("Копировать"), QStringLiteral("Выделить все"));

    // Sits at the right end of the tab strip's row, over the tab control's top edge.
    ComboBox2 = Make<TChoiceBox>(this, "ComboBox2");
    ComboBox2->setGeometry(252, 178, 204, 21);
    ComboBox2->raise();

    Panel1 = Make<QWidget>(this, "Panel1");
    Panel1->setGeometry(0, 332, 464, 27);
    Button3 = MakeButton(Panel1, "Button3", {4, 1, 75, 25}, QStringLiteral("График"));
    Button5 = MakeButton(Panel1, "Button5", {79, 1, 75, 25}, QStringLiteral("Сохранить"));
    Button6 = MakeButton(Panel1, "Button6", {154, 1, 75, 25}, QStringLiteral("Схема"));
    // In the free space before the set's label, moving nothing of the form.
    Button7 = MakeButton(Panel1, "Button7", {231, 1, 45, 25}, QStringLiteral("Серия"));
    Label21 = MakeLabel(Panel1, "Label21", {278, 7}, QStringLiteral("Набор"), Qt::AlignRight);
    Button2 = MakeButton(Panel1, "Button2", {312, 1, 75, 25}, QStringLiteral("Добавить"));
    Button4 = MakeButton(Panel1, "Button4", {387, 1, 75, 25}, QStringLiteral("Сброс"));

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(TabControl1, &QTabBar::currentChanged, this, &TForm1::TabControl1Changing);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, [this] { SaveReport(); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            [this] { SaveReport(); });
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            &TForm1::OpenClick);
    setAcceptDrops(true);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ComboBox1, &TChoiceBox::Changed, this, &TForm1::EnableCalcBtn);
    connect(ComboBox2, &TChoiceBox::Changed, this, &TForm1::ChangeLang);
    ClickOnEnter(Button1, {Edit1, Edit2, Edit3, ComboBox1->lineEdit(), Edit5, Edit6, Edit7, Edit8,
                           Edit9, Edit10});
}

// Made larger, the tab control takes the room, with the language box at the right end of its
// strip; the input area stays, and the button bar stays at the bottom, the set's buttons at
// its right end.
void TForm1::AnchorControls() {
    constexpr Qt::Edges AllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    auto* form = new TAnchors(this);
    form->Add(TabControl1, AllEdges);
    form->Add(ComboBox2, Qt::TopEdge | Qt::RightEdge);
    form->Add(Panel1, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    auto* pages = new TAnchors(TabControl1);
    pages->Add(ValueListEditor1, AllEdges);
    pages->Add(Memo1, AllEdges);
    auto* bar = new TAnchors(Panel1);
    for (QWidget* control : {static_cast<QWidget*>(Label21), static_cast<QWidget*>(Button2),
                             static_cast<QWidget*>(Button4)})
        bar->Add(control, Qt::TopEdge | Qt::RightEdge);
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {Edit1,   Edit2,   Edit3,   Edit5,       Edit6,     Edit7,    Edit8,
                              Edit9,   Edit10,  Button1, TabControl1, Memo1,     Button2,  Button3,
                              Button4, Button5, Button6, Button7,     ComboBox1, ComboBox2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::FormCreate() {
    state_.Takes.clear();
    state_.Materials.clear();
    state_.Langs = quillmar::FillLangs();

    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) {
        edit->clear();
        connect(edit, &QLineEdit::textChanged, this, &TForm1::EnableCalcBtn);
    }
    Memo1->SetLog(nullptr);

    state_.Materials = quillmar::FillMaterials();
    for (const auto& material : state_.Materials)
        ComboBox1->addItem(Q(material.Name));
    FitDropDownWidth(*ComboBox1);
    ListVelocities(*ComboBox1, state_.Materials, state_.Lang().Units[5]);
    ComboBox1->Choose(0);

    for (const auto& lang : state_.Langs)
        ComboBox2->addItem(Q(lang.Lang));
    FitDropDownWidth(*ComboBox2);
    ComboBox2->Choose(0);
    state_.LangIndex = ComboBox2->ChosenIndex();
    qtTexts_.Use(Q(state_.Lang().Code));
    ShowMainTips(this, state_.Lang());

    TabControl1->setCurrentIndex(SummaryTab);
    ValueListEditor1->hide();
    Memo1->hide();
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    Button2->setEnabled(false);

    Edit7->setText(QStringLiteral("75"));
    Edit8->setText(QStringLiteral("150"));
    Edit9->setText(QStringLiteral("0"));
    Edit10->setText(QStringLiteral("90"));
}

void TForm1::EnableCalcBtn() {
    Button1->setEnabled(true);
}

quillmar::TFieldTexts TForm1::FieldTexts() const {
    quillmar::TFieldTexts texts;
    texts.diameter = U8(Edit1->text());
    texts.length = U8(Edit2->text());
    texts.nozzle = U8(Edit3->text());
    texts.rpm = U8(Edit5->text());
    texts.thickness = U8(Edit6->text());
    texts.hFrom = U8(Edit7->text());
    texts.hTo = U8(Edit8->text());
    texts.alphaFrom = U8(Edit9->text());
    texts.alphaTo = U8(Edit10->text());
    texts.materialIndex = ComboBox1->ChosenIndex();
    texts.materialText = U8(ComboBox1->currentText());
    return texts;
}

// The fields read as numbers, in the form's order; the material box only when a velocity was
// typed into it.
std::vector<QLineEdit*> TForm1::NumberFields() const {
    std::vector<QLineEdit*> fields{Edit1, Edit2, Edit3};
    if (ComboBox1->ChosenIndex() < 0)
        fields.push_back(ComboBox1->lineEdit());
    fields.insert(fields.end(), {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10});
    return fields;
}

void TForm1::Button1Click() {
    if (runner_->Running())
        return;
    const quillmar::TLang& lang = state_.Lang();
    Button1->setText(Q(lang.Buttons[6]));
    ValueListEditor1->setRowCount(0);
    if (TabControl1->currentIndex() == SummaryTab)
        ValueListEditor1->show();
    auto log = std::make_shared<quillmar::TCalcLog>();
    Memo1->SetLog(log);
    HoldControls(runHold_);
    // The series dialog stays open beside the window: no series may start meanwhile.
    if (series_)
        runHold_.Hold({series_});
    // Painted now: a short run may be over before the next paint.
    repaint();

    // The job gets copies of everything it reads, so nothing on this side can change under it.
    auto run = std::make_shared<quillmar::TSolveRun>();
    const quillmar::TLocaleFormat locale = SystemLocaleFormat();
    runner_->Start(
        lang,
        [run, log, texts = FieldTexts(), materials = state_.Materials, lang, locale,
         now = LocalNow()](const quillmar::TRunControl& control) {
            *run = quillmar::Solve(texts, materials, lang, locale, now, *log, control);
            run->log = log;
        },
        [this, run, langIndex = state_.LangIndex, locale] {
            ShowRun(std::move(*run), langIndex, locale);
        },
        [this] { Memo1->Refresh(); });
}

void TForm1::ShowRun(quillmar::TSolveRun run, int langIndex,
                     const quillmar::TLocaleFormat& locale) {
    Memo1->Refresh();
    runHold_.Release();
    const quillmar::TLang& lang = state_.Lang();
    if (!run.Succeeded()) {
        unadded_.reset();
        Button2->setEnabled(false);
        // A cancelled run says so in its log; the user needs no message for what they did.
        if (run.failure != quillmar::RunFailureKind::Cancelled)
            ShowErrorBox(this, Q(lang.Errors[static_cast<std::size_t>(*run.failure)]));
        if (run.failure == quillmar::RunFailureKind::Conversion)
            FocusFirstUnreadable(NumberFields(), SystemLocaleFormat().decimalSeparator);
        Button1->setText(Q(lang.Buttons[0]));
        if (scheme_)
            scheme_->CheckRun(std::nullopt);
        return;
    }
    for (const auto& row : run.rows)
        ValueListEditor1->AppendRow(Q(row.key), Q(row.value));
    if (scheme_)
        scheme_->CheckRun(std::pair{run.input, run.best});
    unadded_ = quillmar::MakeTake(run, langIndex, locale);

    Button1->setText(Q(lang.Buttons[0]));
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    Button5->setEnabled(true);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (state_.SetUnsaved && !state_.Takes.empty() && !runner_->Running()) {
        const TCloseAnswer answer = AskBeforeClosing(this, state_.Lang());
        if (answer != TCloseAnswer::Discard) {
            event->ignore();
            // The window closes once the set is saved; a failed or cancelled save keeps it.
            if (answer == TCloseAnswer::Save)
                SaveReport([this] { close(); });
            return;
        }
    }
    runner_->Abandon();
    QWidget::closeEvent(event);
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
    state_.Takes.push_back(std::move(*unadded_));
    state_.SetUnsaved = true;
    unadded_.reset();
    emit SetChanged();
    Button2->setEnabled(false);
    Button3->setEnabled(true);
    Button4->setEnabled(true);
}

void TForm1::Button4Click() {
    state_.Takes.clear();
    state_.SetUnsaved = false;
    emit SetChanged();
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm1::SaveReport(std::function<void()> saved) {
    if (runner_->Running())
        return;
    constexpr int CsvFilter = 1;
    constexpr int SetFilter = 2;
    const TSaveRequest request{
        QStringLiteral("Report"),
        {QStringLiteral("Текстовый файл (*.txt)"), Q(state_.Lang().CsvFilter) + " (*.csv)",
         Q(state_.Lang().SetFile[0]) + " (*.quillmar)"},
        {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("quillmar")}};
    const auto choice = chooser_.ChooseSaveFile(this, request);
    if (!choice)
        return;
    // The worker writes copies: the set and the language may change while it waits.
    TFileWrite write;
    if (choice->filterIndex == SetFilter)
        write = [takes = state_.Takes](const std::filesystem::path& path, std::stop_token stop) {
            return quillmar::SaveSetFile(path, takes, std::move(stop));
        };
    else if (choice->filterIndex == CsvFilter)
        write = [takes = state_.Takes, lang = state_.Lang(),
                 separator = SystemLocaleFormat().decimalSeparator,
                 assumptions = state_.CheckAssumptions](const std::filesystem::path& path,
                                                        std::stop_token stop) {
            return quillmar::SaveCsvTable(path, takes, lang, separator, assumptions,
                                          std::move(stop));
        };
    else
        write = [takes = state_.Takes, lang = state_.Lang()](const std::filesystem::path& path,
                                                             std::stop_token stop) {
            return quillmar::SaveReport(path, takes, lang, std::move(stop));
        };
    // Held as for a run: no run may join the set while its file is written without it.
    HoldControls(runHold_);
    if (series_)
        runHold_.Hold({series_});
    SaveInBackground(*runner_, this, state_.Lang(), choice->path, std::move(write),
                     [this, saved = std::move(saved)](bool written) {
                         runHold_.Release();
                         if (!written)
                             return;
                         state_.SetUnsaved = false;
                         if (saved)
                             saved();
                     });
}

void TForm1::OpenClick() {
    if (runner_->Running())
        return;
    if (const auto path =
            chooser_.ChooseOpenFile(this, Q(state_.Lang().SetFile[0]) + " (*.quillmar)"))
        OpenSetFile(*path);
}

void TForm1::OpenSetFile(const QString& path) {
    if (runner_->Running())
        return;
    bool replace = true;
    if (state_.SetUnsaved && !state_.Takes.empty()) {
        const TOpenAnswer answer = AskAddOrReplace(this, state_.Lang());
        if (answer == TOpenAnswer::Cancel)
            return;
        replace = answer == TOpenAnswer::Replace;
    }
    ReadSetFiles({FsPath(path)}, [this, replace](std::vector<quillmar::TTakes> takes) {
        SetOpened(std::move(takes), replace);
    });
}

void TForm1::ReadSetFiles(std::vector<std::filesystem::path> files,
                          std::function<void(std::vector<quillmar::TTakes>)> opened) {
    const quillmar::TLang& lang = state_.Lang();
    const auto& S = lang.SetFile;
    runHold_.Hold({Edit1, Edit2, Edit3, ComboBox1, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
                   Button1, Button2, Button3, Button4, Button5, Button7, ComboBox2});
    using TRead = std::variant<std::vector<quillmar::TTakes>, quillmar::TSetRefusal>;
    auto read = std::make_shared<TRead>();
    runner_->Start(
        {Q(S[18]), Q(S[18]), Q(S[19]), Q(lang.Progress[3])},
        [read, files = std::move(files)](const quillmar::TRunControl& control) {
            std::vector<quillmar::TTakes> all;
            for (const auto& file : files) {
                auto one = quillmar::ReadSetFile(file, control);
                if (std::holds_alternative<quillmar::TSetRefusal>(one)) {
                    *read = std::move(one);
                    return;
                }
                for (quillmar::TTakes& take : std::get<std::vector<quillmar::TTakes>>(one))
                    all.push_back(std::move(take));
            }
            *read = std::move(all);
        },
        [this, read, opened = std::move(opened)] {
            runHold_.Release();
            if (auto* refusal = std::get_if<quillmar::TSetRefusal>(read.get())) {
                if (refusal->kind != quillmar::TSetRefusal::Kind::Cancelled)
                    ShowErrorBox(this, Q(quillmar::SetRefusalText(*refusal, state_.Lang())));
                return;
            }
            opened(std::get<std::vector<quillmar::TTakes>>(std::move(*read)));
        });
}

void TForm1::OfferRecovery(TSetAutosave& autosave, std::function<void()> then) {
    auto orphans = std::make_shared<quillmar::TOrphanAutosaves>(
        quillmar::TOrphanAutosaves::Claim(autosave.Folder()));
    std::size_t runs = 0;
    for (const auto& file : orphans->Files()) {
        // One this version cannot read stays for a version that can.
        if (const auto count = quillmar::CountSetRuns(file))
            runs += *count;
        else
            orphans->Leave(file);
    }
    if (runs == 0 || runner_->Running() ||
        AskRestore(this, state_.Lang(), runs) == TRestoreAnswer::Discard) {
        if (!runner_->Running())
            orphans->Remove();
        then();
        return;
    }
    ReadSetFiles(orphans->Files(),
                 [this, orphans, &autosave, then](std::vector<quillmar::TTakes> takes) {
                     SetOpened(std::move(takes), false);
                     state_.SetUnsaved = true;
                     autosave.SaveNow();
                     orphans->Remove();
                     then();
                 });
}

// As after Add, for the runs of the file; a set opened into an empty window is saved as it
// stands, runs added to unsaved ones are not.
void TForm1::SetOpened(std::vector<quillmar::TTakes> takes, bool replace) {
    const bool wasUnsaved = state_.SetUnsaved && !state_.Takes.empty() && !replace;
    if (replace)
        state_.Takes.clear();
    for (quillmar::TTakes& take : takes)
        state_.Takes.push_back(std::move(take));
    state_.SetUnsaved = wasUnsaved;
    emit SetChanged();
    const bool any = !state_.Takes.empty();
    Button3->setEnabled(any);
    Button4->setEnabled(any);
    Button5->setEnabled(any || Button5->isEnabled());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const auto urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls[0].isLocalFile() &&
        urls[0].toLocalFile().endsWith(QStringLiteral(".quillmar"), Qt::CaseInsensitive))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const auto urls = event->mimeData()->urls();
    if (urls.size() != 1)
        return;
    event->acceptProposedAction();
    OpenSetFile(urls[0].toLocalFile());
}

void TForm1::ChangeLang() {
    // Typed text names no language: the current one stays.
    const int chosen = ComboBox2->ChosenIndex();
    if (chosen < 0)
        return;
    state_.LangIndex = chosen;
    const quillmar::TLang& lang = state_.Lang();
    qtTexts_.Use(Q(lang.Code));

    SetCaption(Label1, lang.LabelCaptions[0]);
    SetCaption(Label3, lang.LabelCaptions[1]);
    SetCaption(Label5, lang.LabelCaptions[2]);
    SetCaption(Label7, lang.LabelCaptions[3]);
    SetCaption(Label9, lang.LabelCaptions[4]);
    SetCaption(Label11, lang.LabelCaptions[5]);
    for (QLabel* label : {Label2, Label4, Label6, Label12, Label14})
        SetCaption(label, lang.Units[0]);
    SetCaption(Label10, lang.Units[1]);
    SetCaption(Label21, lang.LabelCaptions[9]);
    for (QLabel* label : {Label15, Label19})
        SetCaption(label, lang.LabelCaptions[6]);
    for (QLabel* label : {Label16, Label20})
        SetCaption(label, lang.LabelCaptions[7]);
    GroupBox1->setTitle(Q(lang.GroupCaptions[0]));
    GroupBox2->setTitle(Q(lang.GroupCaptions[1]));
    Button1->setText(Q(lang.Buttons[0]));
    Button3->setText(Q(lang.Buttons[1]));
    Button5->setText(Q(lang.Buttons[2]));
    Button6->setText(Q(lang.Buttons[3]));
    Button2->setText(Q(lang.Buttons[4]));
    Button4->setText(Q(lang.Buttons[5]));
    Button7->setText(Q(lang.Series[0]));
    Memo1->SetMenuTexts(Q(lang.LogMenu[0]), Q(lang.LogMenu[1]));
    ListVelocities(*ComboBox1, state_.Materials, lang.Units[5]);
    TabControl1->setTabText(SummaryTab, Q(lang.Tabs[0]));
    TabControl1->setTabText(LogTab, Q(lang.Tabs[1]));
    ShowMainTips(this, lang);
    if (series_)
        series_->FormShow();
}

void TForm1::Button3Click() {
    Reveal(graph_);
}

void TForm1::Button6Click() {
    Reveal(scheme_);
}

void TForm1::Button7Click() {
    if (!series_) {
        series_ = new TSeriesDialog(
            state_, [this] { return FieldTexts(); }, this);
        connect(series_, &TSeriesDialog::RunsAdded, this, &TForm1::SeriesAdded);
        connect(series_, &TSeriesDialog::BatchAdded, this, &TForm1::SetChanged);
        connect(series_, &TSeriesDialog::SeriesRunning, this, [this](bool running) {
            if (running)
                HoldControls(seriesHold_);
            else
                seriesHold_.Release();
        });
    }
    Reveal(series_);
}

void TForm1::HoldControls(TControlsHold& hold) {
    hold.Hold({Edit1, Edit2, Edit3, ComboBox1, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Button1,
               Button2, Button3, Button4, Button5, Button7, ComboBox2});
}

// As after Add; the series' runs are successful runs, so Save is enabled as a run enables it.
// The graph shows the result that changed most against what the series varied.
void TForm1::SeriesAdded(quillmar::TSeriesField field) {
    state_.SetUnsaved = true;
    unadded_.reset();
    Button2->setEnabled(false);
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    if (graph_) {
        graph_->ShowItem(GraphItemOf(field), quillmar::MostVaryingValue(state_.Takes));
        Reveal(graph_);
    }
}

void TForm1::MarkSummary() {
    const auto& check = scheme_->CheckPanel()->Check();
    if (check)
        summaryWarnings_->Mark(quillmar::SummaryWarnings(*check, state_.Lang()));
    ValueListEditor1->viewport()->update();
}
