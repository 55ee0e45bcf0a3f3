// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/RunListModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QBrush>
#include <QCollator>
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

// The two columns read from TakeCheck(); only these answer the colour, tooltip, sign and
// accessible description roles in data().
bool IsCheckColumn(TColumn c) {
    return c == TColumn::SpotWidth || c == TColumn::Passes;
}

// A range test, so it relies on PlanPasses to PlanWire standing side by side in TColumn, with no
// other kind of column between them.
bool IsPlanColumn(TColumn c) {
    return c >= TColumn::PlanPasses && c <= TColumn::PlanWire;
}

// Compared as texts, in the user's language's order.
bool IsTextColumn(TColumn c) {
    // Group is left out though its cells show a name: its key is the group's index, so it sorts by
    // the order of the groups and not by their names.
    return c == TColumn::Material || c == TColumn::Note;
}

// Any column but Material gives the note, so ask only for columns that pass IsTextColumn. The
// reference is into the run itself, which lets TextRanks keep views of it without copying.
const std::string& TextOf(const TTakes& take, TColumn c) {
    return c == TColumn::Material ? take.MaterialName : take.Note;
}

// Each run's text of the column as its rank among the set's different texts, in the user's
// locale's order: each text is collated once, however many runs share it.
std::vector<double> TextRanks(const std::vector<TTakes>& takes, TColumn column) {
    // The keys are views into the takes' own strings, so the map is good only while the takes stay
    // unchanged, here until the function returns.
    std::unordered_map<std::string_view, double> ranks;
    for (const TTakes& take : takes)
        ranks.try_emplace(TextOf(take, column), 0.0);
    const QCollator collator;
    std::vector<std::pair<QCollatorSortKey, std::string_view>> texts;
    texts.reserve(ranks.size());
    for (const auto& [text, rank] : ranks)
        texts.emplace_back(collator.sortKey(Q(std::string(text))), text);
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    // Texts the collator finds equal share a rank, so Before() leaves their runs in the set's
    // order. If the second and third of three sorted texts compare equal, the ranks are 0, 1 and
    // 1.
    double rank = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i - 1].first.compare(texts[i].first) != 0)
            ++rank;
        ranks[texts[i].second] = rank;
    }
    // One key per run in the order of the takes, not of the sorted texts, since Before() looks
    // keys up by the run's place in the set.
    std::vector<double> keys;
    keys.reserve(takes.size());
    for (const TTakes& take : takes)
        keys.push_back(ranks[TextOf(take, column)]);
    return keys;
}

// The figure of a column read from the run itself, its check or its plan.
double InputFigure(const TTakes& t, TColumn c) {
    // As sort keys, the best mode's figures are taken as the run holds them, while the cells show
    // the texts of BestText, so two rows that read alike may still have different keys.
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

// A mode that was not accepted gives None, which Rounded turns into an empty cell and which sorts
// first in ascending order, last in descending.
double CheckFigure(const quillmar::TModeCheck& check, TColumn c) {
    if (!check.accepted)
        return None;
    return c == TColumn::SpotWidth ? check.spotWidth : check.passes;
}

// The default branch answers for PlanWire, so a column outside the plan would get the wire figure;
// callers test IsPlanColumn or name the plan's columns first.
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
    // None is an exact infinity that is assigned and never computed here, so comparing with == is
    // reliable.
    return x == None ? std::string() : quillmar::Fmt(quillmar::RoundSignificant(x, digits), sep);
}

// Why the check flags the figure; empty when it does not.
QString FlagText(const quillmar::TModeCheck& check, TColumn c, const quillmar::TLang& lang) {
    using enum quillmar::TModeCheckText;
    // The spot width can be flagged for both its length and its band, and then shows the two
    // reasons joined by a comma; an empty result is what data() takes as "not flagged".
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
    : QAbstractTableModel(parent), state_(state), separator_(SystemLocaleFormat().decimalSeparator),
      rows_(quillmar::EveryRun(state.Set)) {
    // The sort column is still Number here, so each key is just the run's place: 0, 1, 2 and so
    // on.
    MakeKeys(0);
    connect(&state_.SetChanges, &TSetChanges::changed, this, &TRunListModel::Follow);
}

int TRunListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children, so it has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRunListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Keys are indexed by the run's place in the set, not by row, so they must be made again after the
// set or the sort column changes and before Before() compares anything.
void TRunListModel::MakeKeys(std::size_t first) {
    const auto& takes = state_.Set.Takes();
    const TColumn column = sortColumn_;
    // Text ranks are always made anew, whatever first is, because one new text can shift the
    // others: with "b" at 0 and "d" at 1, adding "c" moves "d" to 2.
    if (IsTextColumn(column)) {
        keys_ = TextRanks(takes, column);
        return;
    }
    std::vector<double>& keys = keys_;
    // Keeps the keys before first and drops the rest; with 5 keys and first at 3, places 0 to 2
    // stay and the loop goes on from 3. Kept keys must belong to the current sort column, so a
    // change of column passes 0.
    keys.resize(std::min(first, keys.size()));
    keys.reserve(takes.size());
    for (std::size_t run = keys.size(); run < takes.size(); ++run) {
        const TTakes& take = takes[run];
        double key = static_cast<double>(run);
        if (IsCheckColumn(column))
            key = CheckFigure(quillmar::TakeCheck(take), column);
        else if (IsPlanColumn(column))
            key = PlanFigure(quillmar::TakePlan(take), column);
        else if (column != TColumn::Number)
            key = InputFigure(take, column);
        // A figure that is not a number sorts with the missing ones, so that every two keys
        // compare.
        keys.push_back(std::isnan(key) ? None : key);
    }
}

// CopySelected passes the cells of these columns through SpreadsheetText before they reach the
// clipboard.
bool TRunListModel::IsUserText(TColumn column) {
    return column == TColumn::Group || column == TColumn::Note;
}

QVariant TRunListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // A row whose run has just left the set, while the views learn of it.
    const std::size_t run = Run(index.row());
    // Removed() marks such rows with the greatest size_t, which this test catches too; without it
    // the lookup below would run past the end of the takes.
    if (run >= state_.Set.Size())
        return {};
    const auto column = static_cast<TColumn>(index.column());
    const TTakes& take = state_.Set.Takes()[run];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (IsTextColumn(column) || column == TColumn::Group ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    // Answered ahead of the test below, which turns EditRole away: the editor needs the note's
    // present text to open with.
    if (column == TColumn::Note && (role == Qt::DisplayRole || role == Qt::EditRole))
        return Q(take.Note);
    // A figure the check flags is red with a sign before it, and says why when pointed at
    // or read out.
    const bool flagged = role == Qt::ForegroundRole || role == Qt::ToolTipRole ||
                         role == Qt::DecorationRole || role == Qt::AccessibleDescriptionRole;
    // Past this point the role is DisplayRole, or one of the four flag roles on a check column.
    // Those columns return within their own branch, so the switch at the end deals with
    // DisplayRole alone.
    if (role != Qt::DisplayRole && !(flagged && IsCheckColumn(column)))
        return {};

    const std::string& sep = separator_;
    if (IsCheckColumn(column)) {
        const quillmar::TModeCheck check = quillmar::TakeCheck(take);
        if (role == Qt::DisplayRole)
            return Q(Rounded(CheckFigure(check, column), CheckDigits, sep));
        // Flags count only for an accepted mode; otherwise the cell is empty and there is no
        // figure to mark.
        const QString reasons = check.accepted ? FlagText(check, column, state_.Lang()) : QString();
        if (reasons.isEmpty())
            return {};
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return reasons;
        if (role == Qt::DecorationRole)
            return WarningSign();
        return QBrush(WarningColour(QGuiApplication::palette()));
    }
    switch (column) {
    case TColumn::Number:
        // Places count from 0 and the shown numbers from 1, so the run at place 0 reads 1. It is
        // the run's number in the set and stays with it however the rows are sorted.
        return static_cast<qulonglong>(run + 1);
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
        return Q(Rounded(PlanFigure(quillmar::TakePlan(take), column), PlanDigits, sep));
    // What is left is D, L, d, n and the required thickness, shown without the rounding the other
    // figures get.
    default:
        return Q(quillmar::Fmt(InputFigure(take, column), sep));
    }
}

QVariant TRunListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    using enum quillmar::TTableColumn;
    // Unqualified names in the lookups below are TTableColumn's, brought in by the using enum,
    // while the case labels are the model's own TColumn; the two share many names but are
    // different types.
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

// The view's edit triggers cover the whole table, so it is this flag that keeps typing or a double
// click from opening an editor in any column but the note.
Qt::ItemFlags TRunListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && static_cast<TColumn>(index.column()) == TColumn::Note)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// No dataChanged is sent from here: Follow() sends it on the set's Note change, and sorts again
// when the list is sorted by notes, so the edited run may then stand at another row. An edit for a
// run that has already left the set is refused.
bool TRunListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole ||
        static_cast<TColumn>(index.column()) != TColumn::Note || index.row() >= rowCount() ||
        Run(index.row()) >= state_.Set.Size())
        return false;
    // The set tells the change, and the cell follows it as every view does.
    state_.Set.SetNote(Run(index.row()), U8(value.toString()));
    return true;
}
