#include "series/SeriesDialog.h"

#include <memory>
#include <utility>
#include <variant>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/AppLook.h"
#include "app/ControlTips.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "app/WindowPlacement.h"
#include "tasks/Runner.h"
#include "widgets/Controls.h"
#include "widgets/ErrorBox.h"

namespace {

constexpr int ClientWidth = 300;
constexpr int ClientHeight = 262;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = Make<QLabel>(parent, name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

int GraphItemOf(quillmar::TSeriesField field) {
    switch (field) {
    case quillmar::TSeriesField::Velocity:
        return 1;
    case quillmar::TSeriesField::Diameter:
        return 7;
    case quillmar::TSeriesField::Length:
        return 8;
    case quillmar::TSeriesField::Nozzle:
        return 9;
    case quillmar::TSeriesField::Thickness:
        return 10;
    case quillmar::TSeriesField::Rpm:
        break;
    }
    return 5;
}

TSeriesDialog::TSeriesDialog(TAppState& state, TFieldsReader fields, QWidget* owner)
    : QDialog(owner), state_(state), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("SeriesDialog"));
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
        if (index >= 0)
            ShowSeriesTips(this, state_.Lang(), static_cast<quillmar::TSeriesField>(index));
    });
    connect(Button1, &QPushButton::clicked, this, &TSeriesDialog::RunClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSeriesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner(this);
        FormShow();
    }
}

// Texts follow the language current at opening, and its changes while open.
void TSeriesDialog::FormShow() {
    const quillmar::TLang& lang = state_.Lang();
    setWindowTitle(Q(lang.Series[1]));
    Label1->setText(Q(lang.Series[2]));
    Label2->setText(Q(lang.Series[3]));
    Label3->setText(Q(lang.Series[4]));
    Label4->setText(Q(lang.Series[5]));
    Button1->setText(Q(lang.Series[6]));
    Button2->setText(Q(lang.Series[7]));
    const int chosen = std::max(ComboBox1->currentIndex(), 0);
    ComboBox1->clear();
    for (const std::string& name : lang.SeriesFields)
        ComboBox1->addItem(Q(name));
    ComboBox1->setCurrentIndex(chosen);
    ShowSeriesTips(this, lang, static_cast<quillmar::TSeriesField>(chosen));
}

void TSeriesDialog::RunClick() {
    if (runner_->Running())
        return;
    const quillmar::TLang& lang = state_.Lang();
    const quillmar::TLocaleFormat locale = SystemLocaleFormat();
    auto values = quillmar::ReadSeriesValues(U8(Edit1->text()), U8(Edit2->text()),
                                             U8(Edit3->text()), locale.decimalSeparator);
    if (const auto* refusal = std::get_if<quillmar::SeriesRefusal>(&values)) {
        ShowErrorBox(this, Q(quillmar::SeriesRefusalText(*refusal, lang)));
        return;
    }

    const auto field = static_cast<quillmar::TSeriesField>(ComboBox1->currentIndex());
    Memo1->clear();
    added_ = 0;
    runHold_.Hold({ComboBox1, Edit1, Edit2, Edit3, Button1});
    emit SeriesRunning(true);
    // The job gets copies of everything it reads, so nothing on this side can change under it.
    auto outcome = std::make_shared<quillmar::TSeriesOutcome>();
    runner_->Start(
        {Q(lang.Series[1]), Q(lang.Series[14]), Q(lang.Series[11]), Q(lang.Progress[3])},
        [this, outcome, fields = fields_(), field,
         values = std::get<std::vector<double>>(std::move(values)), materials = state_.Materials,
         lang, langIndex = state_.LangIndex, locale](const quillmar::TRunControl& control) {
            *outcome = quillmar::RunSeries(
                fields, field, values, materials, lang, locale, LocalNow,
                [this, langIndex, &locale](quillmar::TSeriesStep& step) {
                    if (!step.run.Succeeded())
                        return;
                    const std::lock_guard lock(finishedMutex_);
                    finished_.push_back(quillmar::MakeTake(step.run, langIndex, locale));
                },
                control);
        },
        [this, field, outcome] { SeriesDone(field, *outcome); }, [this] { TakeFinished(); });
}

void TSeriesDialog::reject() {
    if (runner_->Running()) {
        closeWhenDone_ = true;
        runner_->Cancel();
        return;
    }
    QDialog::reject();
}

void TSeriesDialog::TakeFinished() {
    const std::lock_guard lock(finishedMutex_);
    for (quillmar::TTakes& take : finished_)
        state_.Takes.push_back(std::move(take));
    added_ += finished_.size();
    if (!finished_.empty())
        emit BatchAdded();
    finished_.clear();
}

void TSeriesDialog::SeriesDone(quillmar::TSeriesField field,
                               const quillmar::TSeriesOutcome& outcome) {
    TakeFinished();
    runHold_.Release();
    emit SeriesRunning(false);
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QDialog::reject();
    }
    const quillmar::TLang& lang = state_.Lang();
    if (outcome.refused) {
        ShowErrorBox(this, Q(lang.Errors[static_cast<std::size_t>(*outcome.refused)]));
        return;
    }
    QStringList summary{Q(lang.Series[11]) + QStringLiteral(": ") + QString::number(added_)};
    if (!outcome.failed.empty()) {
        summary << Q(lang.Series[12]) + ':';
        for (const quillmar::TSeriesFailure& failure : outcome.failed)
            summary << Q(failure.valueText) + QStringLiteral(": ") +
                           Q(lang.Errors[static_cast<std::size_t>(failure.kind)]);
    }
    if (outcome.cancelled)
        summary << Q(lang.Series[13]);
    Memo1->setPlainText(summary.join('\n'));
    if (added_ > 0)
        emit RunsAdded(field);
}
