// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/RunListModel.h"

#include <limits>

#include <QBrush>
#include <QGuiApplication>

#include "app/AppState.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "results/RunGroup.h"
#include "results/TakeCheck.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlan.h"
#include "solver/ProcessPlanText.h"
#include "widgets/ValueListEditor.h"

namespace {

using quillmar::TTakes;
using TColumn = TRunListModel::TColumn;

using quillmar::CheckDigits;
using quillmar::PlanDigits;

// A figure the run has none of (no mode accepted, nothing to plan) sorts before every other.
constexpr double None = -std::numeric_limits<double>::infinity();

bool IsCheckColumn(TColumn c) {
    return c == TColumn::SpotWidth || c == TColumn::Passes;
}

bool IsPlanColumn(TColumn c) {
    return c >= TColumn::PlanPasses && c <= TColumn::PlanWire;
}

// Compared as texts, in the user's language's order.
bool IsTextColumn(TColumn c) {
    return c == TColumn::Material || c == TColumn::Note;
}

// The figure of a column read from the run itself, its check or its plan.
double InputFigure(const TTakes& t, TColumn c) {
    switch (c) {
    case TColumn::D:
        return t.D;
    case TColumn::L:
        return t.L;
    case TColumn::d:
        return t.d;
    case TColumn::n:
        return t.n;
    case TColumn::RequiredThickness:
        return t.deltaRequired;
    case TColumn::h:
        return t.h;
    case TColumn::Alpha:
        return t.alpha;
    case TColumn::Time:
        return t.t;
    case TColumn::ComputedThickness:
        return t.delta;
    case TColumn::Error:
        return t.pogreshnost;
    case TColumn::Group:
        return static_cast<double>(t.Group);
    default:
        return None;
    }
}

double CheckFigure(const quillmar::TModeCheck& check, TColumn c) {
    if (!check.accepted)
        return None;
    return c == TColumn::SpotWidth ? check.spotWidth : check.passes;
}

double PlanFigure(const quillmar::TProcessPlan& plan, TColumn c) {
    if (!plan.possible)
        return None;
    switch (c) {
    case TColumn::PlanPasses:
        return plan.passes;
    case TColumn::PlanRpm:
        return plan.rpm;
    case TColumn::PlanTime:
        return plan.time;
    default:
        return plan.wire;
    }
}

// The best mode's figures as the run's log rounds them.
std::string BestText(const TTakes& t, TColumn c, std::string_view sep) {
    const quillmar::TBestModeTexts best = quillmar::BestModeTexts(quillmar::BestOf(t), sep);
    switch (c) {
    case TColumn::h:
        return best.h;
    case TColumn::Alpha:
        return best.alpha;
    case TColumn::Time:
        return best.t;
    case TColumn::ComputedThickness:
        return best.delta;
    default:
        return best.pogreshnost;
    }
}

std::string Rounded(double x, int digits, std::string_view sep) {
    return x == None ? std::string() : quillmar::Fmt(quillmar::RoundSignificant(x, digits), sep);
}

// Why the check flags the figure; empty when it does not.
QString FlagText(const quillmar::TModeCheck& check, TColumn c, const quillmar::TLang& lang) {
    using enum quillmar::TModeCheckText;
    QStringList reasons;
    const auto add = [&](bool set, quillmar::TModeCheckText text) {
        if (set)
            reasons << Q(lang.ModeCheck[text]);
    };
    if (c == TColumn::SpotWidth) {
        add(check.spotOverLength, SpotOverLength);
        add(check.spotOverBand, SpotOverBand);
    } else {
        add(check.severalPasses, SeveralPasses);
    }
    return reasons.join(QStringLiteral(", "));
}

} // namespace

TRunListModel::TRunListModel(TAppState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state),
      separator_(SystemLocaleFormat().decimalSeparator) {
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TRunListModel::Follow);
}

int TRunListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(state_.Set.Size());
}

int TRunListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

void TRunListModel::Refresh() {
    beginResetModel();
    separator_ = SystemLocaleFormat().decimalSeparator;
    sortValues_.clear();
    endResetModel();
}

void TRunListModel::Follow(const quillmar::TSetChange& change) {
    using TKind = quillmar::TSetChange::TKind;
    switch (change.kind) {
    case TKind::Saved:
        return;
    case TKind::Note: {
        const QModelIndex cell = index(static_cast<int>(change.index), ColumnCount - 1);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    case TKind::Assumptions:
        ColumnsChanged(TColumn::SpotWidth, TColumn::PlanWire);
        return;
    case TKind::Runs:
        Refresh();
        return;
    }
}

void TRunListModel::ColumnsChanged(TColumn first, TColumn last) {
    std::erase_if(sortValues_, [&](const auto& column) {
        return column.first >= first && column.first <= last;
    });
    if (rowCount() > 0)
        emit dataChanged(index(0, static_cast<int>(first)),
                         index(rowCount() - 1, static_cast<int>(last)));
}

double TRunListModel::SortValue(int row, TColumn column) const {
    const auto& takes = state_.Set.Takes();
    if (column == TColumn::Number)
        return row;
    if (!IsCheckColumn(column) && !IsPlanColumn(column))
        return InputFigure(takes[static_cast<std::size_t>(row)], column);
    auto [found, made] = sortValues_.try_emplace(column);
    std::vector<double>& values = found->second;
    if (made) {
        values.reserve(takes.size());
        for (const TTakes& take : takes)
            values.push_back(
                IsCheckColumn(column)
                    ? CheckFigure(quillmar::TakeCheck(take, state_.Set.Assumptions()), column)
                    : PlanFigure(quillmar::PlanProcess(quillmar::TakeInput(take),
                                                       state_.Set.Assumptions()),
                                 column));
    }
    return values[static_cast<std::size_t>(row)];
}

bool TRunListModel::Less(int a, int b, TColumn column) const {
    if (IsTextColumn(column)) {
        const auto& takes = state_.Set.Takes();
        const auto text = [&](int row) {
            const TTakes& take = takes[static_cast<std::size_t>(row)];
            return Q(column == TColumn::Material ? take.MaterialName : take.Note);
        };
        return QString::localeAwareCompare(text(a), text(b)) < 0;
    }
    return SortValue(a, column) < SortValue(b, column);
}

TRunListSort::TRunListSort(TRunListModel* model) : QSortFilterProxyModel(model), model_(model) {
    setSourceModel(model);
}

bool TRunListSort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return model_->Less(left.row(), right.row(),
                        static_cast<TRunListModel::TColumn>(left.column()));
}

QVariant TRunListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto column = static_cast<TColumn>(index.column());
    const TTakes& take = state_.Set.Takes()[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (IsTextColumn(column) || column == TColumn::Group ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    if (column == TColumn::Note && (role == Qt::DisplayRole || role == Qt::EditRole))
        return Q(take.Note);
    const bool flagged = role == Qt::ForegroundRole || role == Qt::ToolTipRole;
    if (role != Qt::DisplayRole && !(flagged && IsCheckColumn(column)))
        return {};

    const std::string& sep = separator_;
    if (IsCheckColumn(column)) {
        const quillmar::TModeCheck check = quillmar::TakeCheck(take, state_.Set.Assumptions());
        if (role == Qt::DisplayRole)
            return Q(Rounded(CheckFigure(check, column), CheckDigits, sep));
        const QString reasons = check.accepted ? FlagText(check, column, state_.Lang()) : QString();
        if (reasons.isEmpty())
            return {};
        if (role == Qt::ToolTipRole)
            return reasons;
        return QBrush(WarningColour(QGuiApplication::palette()));
    }
    switch (column) {
    case TColumn::Number:
        return index.row() + 1;
    case TColumn::Material:
        return Q(take.MaterialName);
    case TColumn::Group:
        return Q(quillmar::GroupName(state_.Set.Groups().at(take.Group), state_.Lang()));
    case TColumn::h:
    case TColumn::Alpha:
    case TColumn::Time:
    case TColumn::ComputedThickness:
    case TColumn::Error:
        return Q(BestText(take, column, sep));
    case TColumn::PlanPasses:
    case TColumn::PlanRpm:
    case TColumn::PlanTime:
    case TColumn::PlanWire:
        return Q(Rounded(
            PlanFigure(quillmar::PlanProcess(quillmar::TakeInput(take), state_.Set.Assumptions()),
                       column),
            PlanDigits, sep));
    default:
        return Q(quillmar::Fmt(InputFigure(take, column), sep));
    }
}

QVariant TRunListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    using enum quillmar::TTableColumn;
    const quillmar::TLang& lang = state_.Lang();
    switch (static_cast<TColumn>(section)) {
    case TColumn::Number:
        return Q(lang.TableColumns[Number]);
    case TColumn::D:
        return Q(lang.TableColumns[D]);
    case TColumn::L:
        return Q(lang.TableColumns[L]);
    case TColumn::d:
        return Q(lang.TableColumns[d]);
    case TColumn::n:
        return Q(lang.TableColumns[n]);
    case TColumn::Material:
        return Q(lang.TableColumns[Material]);
    case TColumn::RequiredThickness:
        return Q(lang.TableColumns[RequiredThickness]);
    case TColumn::h:
        return Q(lang.TableColumns[h]);
    case TColumn::Alpha:
        return Q(lang.TableColumns[Alpha]);
    case TColumn::Time:
        return Q(lang.TableColumns[Time]);
    case TColumn::ComputedThickness:
        return Q(lang.TableColumns[ComputedThickness]);
    case TColumn::Error:
        return Q(lang.TableColumns[Error]);
    case TColumn::SpotWidth:
        return Q(lang.CheckColumns[quillmar::TCheckColumn::SpotWidth]);
    case TColumn::Passes:
        return Q(lang.CheckColumns[quillmar::TCheckColumn::Passes]);
    case TColumn::PlanPasses:
        return Q(lang.PlanColumns[quillmar::TPlanColumn::Passes]);
    case TColumn::PlanRpm:
        return Q(lang.PlanColumns[quillmar::TPlanColumn::Rpm]);
    case TColumn::PlanTime:
        return Q(lang.PlanColumns[quillmar::TPlanColumn::Time]);
    case TColumn::PlanWire:
        return Q(lang.PlanColumns[quillmar::TPlanColumn::Wire]);
    case TColumn::Group:
        return Q(lang.RunList[quillmar::TRunListText::Group]);
    case TColumn::Note:
        return Q(lang.RunList[quillmar::TRunListText::Note]);
    }
    return {};
}

Qt::ItemFlags TRunListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && static_cast<TColumn>(index.column()) == TColumn::Note)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TRunListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole ||
        static_cast<TColumn>(index.column()) != TColumn::Note || index.row() >= rowCount())
        return false;
    // The set tells the change, and the cell follows it as every view does.
    state_.Set.SetNote(static_cast<std::size_t>(index.row()), U8(value.toString()));
    return true;
}
