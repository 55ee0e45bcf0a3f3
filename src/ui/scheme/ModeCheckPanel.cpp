// SPDX-License-Identifier: GPL-3.0-or-later
#include "scheme/ModeCheckPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "tables/WireDensity.h"
#include "widgets/Controls.h"
#include "widgets/GroupBox.h"
#include "widgets/ValueListEditor.h"

namespace {

constexpr int PanelWidth = 470;
constexpr int RowHeight = 19;
constexpr int FieldWidth = 70;
constexpr const char* FieldNames[] = {"CheckBand", "CheckPassLimit", "CheckEfficiency",
                                      "CheckDensity", "CheckPrice"};

// A red that reads on the grid's base, light or dark.
QColor WarningColour(const QWidget* widget) {
    return widget->palette().base().color().lightness() < 128 ? QColor(255, 128, 112)
                                                              : QColor(176, 0, 32);
}

QString AssumptionText(double value) {
    return Q(quillmar::Fmt(value, SystemLocaleFormat().decimalSeparator));
}

} // namespace

TModeCheckPanel::TModeCheckPanel(TAppState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("CheckPanel"));
    setFixedWidth(PanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    title_ = Make<QLabel>(this, "CheckTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    source_ = Make<QLabel>(this, "CheckSource");
    source_->setWordWrap(true);
    grid_ = Make<TValueListEditor>(this, "CheckGrid");
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ctrl+C copies the selected rows as "key<Tab>value" lines.
    auto* copy = new QShortcut(QKeySequence::Copy, grid_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        QStringList lines;
        for (int row = 0; row < grid_->rowCount(); ++row)
            if (grid_->item(row, 1)->isSelected())
                lines << grid_->item(row, 0)->text() + '\t' + grid_->item(row, 1)->text();
        if (!lines.isEmpty())
            QApplication::clipboard()->setText(lines.join('\n'));
    });
    noMode_ = Make<QLabel>(this, "CheckNoMode");
    noMode_->setWordWrap(true);

    assumptions_ = Make<TGroupBox>(this, "CheckAssumptions");
    auto* form = new QFormLayout(assumptions_);
    form->setContentsMargins(8, 4, 8, 6);
    form->setVerticalSpacing(3);
    for (std::size_t i = 0; i < std::size(fields_); ++i) {
        labels_[i] = new QLabel(assumptions_);
        fields_[i] = MakeEdit(assumptions_, FieldNames[i], {});
        fields_[i]->setFixedWidth(FieldWidth);
        form->addRow(labels_[i], fields_[i]);
        connect(fields_[i], &QLineEdit::textEdited, this, &TModeCheckPanel::ReadAssumptions);
    }
    const quillmar::TCheckAssumptions& a = state_.CheckAssumptions;
    fields_[0]->setText(AssumptionText(a.bandWidth));
    fields_[1]->setText(AssumptionText(a.passLimit));
    fields_[2]->setText(AssumptionText(a.efficiency));
    if (a.density)
        fields_[3]->setText(AssumptionText(*a.density));
    if (a.price)
        fields_[4]->setText(AssumptionText(*a.price));
    message_ = Make<QLabel>(this, "CheckMessage");
    message_->setWordWrap(true);
    QPalette warning = message_->palette();
    warning.setColor(QPalette::WindowText, WarningColour(grid_));
    message_->setPalette(warning);
    noMode_->setPalette(warning);

    layout->addWidget(title_);
    layout->addWidget(source_);
    layout->addWidget(grid_);
    layout->addWidget(noMode_);
    layout->addWidget(assumptions_);
    layout->addWidget(message_);
    layout->addStretch(1);
    Relabel();
}

void TModeCheckPanel::SetRun(
    std::optional<std::pair<quillmar::TModeInput, quillmar::TModeBest>> run) {
    run_ = std::move(run);
    ShowCheck();
}

// Every field is read; a bad one names itself below the fields and keeps its last good value
// in use, so the check always shows numbers it can stand by.
void TModeCheckPanel::ReadAssumptions() {
    const std::string sep = SystemLocaleFormat().decimalSeparator;
    const quillmar::TLang& lang = state_.Lang();
    QStringList errors;
    for (std::size_t i = 0; i < std::size(fields_); ++i) {
        const auto which = static_cast<quillmar::TAssumption>(i);
        const bool ok =
            quillmar::ReadAssumption(state_.CheckAssumptions, which, U8(fields_[i]->text()), sep);
        if (!ok)
            errors << Q(quillmar::AssumptionError(which, lang, sep));
    }
    message_->setText(errors.join('\n'));
    message_->setVisible(!errors.isEmpty());
    ShowCheck();
}

void TModeCheckPanel::Relabel() {
    const quillmar::TLang& lang = state_.Lang();
    title_->setText(Q(lang.ModeCheck[quillmar::TModeCheckText::Title]));
    source_->setText(Q(lang.ModeCheck[quillmar::TModeCheckText::Source]));
    assumptions_->setTitle(Q(lang.ModeCheck[quillmar::TModeCheckText::AssumptionsBox]));
    for (std::size_t i = 0; i < std::size(labels_); ++i)
        labels_[i]->setText(Q(lang.CheckAssumptions[i]));
    ReadAssumptions();
}

void TModeCheckPanel::ShowCheck() {
    const quillmar::TLang& lang = state_.Lang();
    check_.reset();
    if (run_)
        check_ = quillmar::CheckMode(run_->first, run_->second, state_.CheckAssumptions);
    // An empty density field stands for the wire's own figure, shown greyed in it.
    fields_[3]->setPlaceholderText(
        AssumptionText(quillmar::WireDensity(run_ ? run_->first.MaterialIndex : 0)));
    grid_->setRowCount(0);
    noMode_->clear();
    noMode_->hide();
    const QColor warning = WarningColour(grid_);
    if (check_ && !check_->accepted) {
        noMode_->setText(Q(lang.ModeCheck[quillmar::TModeCheckText::NoMode]));
        noMode_->show();
    } else if (check_) {
        const std::string sep = SystemLocaleFormat().decimalSeparator;
        for (const quillmar::TCheckRow& row : quillmar::CheckRows(*check_, lang, sep)) {
            grid_->AppendRow(Q(row.key), Q(row.value));
            if (row.outOfRange.empty())
                continue;
            // The reasons go on a row of their own, so no row outgrows the grid.
            const int flagged = grid_->rowCount() - 1;
            grid_->item(flagged, 1)->setForeground(warning);
            grid_->AppendRow(Q(lang.ModeCheck[quillmar::TModeCheckText::OutOfRange]),
                             Q(row.outOfRange));
            grid_->item(flagged + 1, 0)->setForeground(warning);
            grid_->item(flagged + 1, 1)->setForeground(warning);
        }
    }
    grid_->resizeColumnToContents(0);
    grid_->setFixedHeight(grid_->rowCount() * RowHeight + 2 * grid_->frameWidth());
    grid_->setVisible(grid_->rowCount() > 0);
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            grid_->item(row, column)->setToolTip(grid_->item(row, column)->text());
    emit CheckChanged();
}
