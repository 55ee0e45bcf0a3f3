// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/RunList.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/QtText.h"
#include "results/CsvTable.h"
#include "runs/RunGroupList.h"
#include "runs/RunListModel.h"
#include "widgets/Accessible.h"

namespace {

// Shows the set's runs in a sortable table and turns actions on its rows into changes of the set.
// The table's rows are positions in the sort proxy: copying uses them as they stand, while removal
// and activation first map them back to places in the set. A removal is kept together with the
// set's revision, and undo works only while that revision still holds. The texts come from
// Relabel, which FormShow calls, so the constructor leaves the window without them.
constexpr QSize StartSize{900, 420};

// Whether the user agrees to remove this many runs.
bool AskRemove(QWidget* parent, const quillmar::TLang& lang, std::size_t runs) {
    using quillmar::TRunListText;
    QMessageBox box(
        QMessageBox::Question, Q(lang.RunList[TRunListText::Title]),
        Q(lang.RunList[TRunListText::RemoveQuestion]).arg(static_cast<qulonglong>(runs)),
        QMessageBox::NoButton, parent);
    auto* remove =
        box.addButton(Q(lang.RunList[TRunListText::RemoveButton]), QMessageBox::DestructiveRole);
    auto* cancel = box.addButton(Q(lang.SetFile[quillmar::TSetFileText::CancelButton]),
                                 QMessageBox::RejectRole);
    // Enter answers with the default button and Escape with the escape button; both are Cancel, so
    // a stray key removes nothing.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Closing the box without choosing the remove button counts as a no.
    return box.clickedButton() == remove;
}

} // namespace

TRunList::TRunList(TAppState& state, QWidget* owner)
    : TOwnedWindow<QDialog>(owner, Qt::Window), state_(state),
      model_(new TRunListModel(state, this)), table_(new QTableView(this)),
      groups_(new TRunGroupList(state, this)), keys_(new QLabel(this)),
      giveAssumptions_(new QAction(this)) {
    setObjectName(QStringLiteral("RunList"));
    resize(StartSize);
    table_->setObjectName(QStringLiteral("RunTable"));
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(static_cast<int>(TRunListModel::TColumn::Number), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the note takes an edit; a double click elsewhere shows the run.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setWordWrap(false);
    // Tab goes on to the groups beside, as it leaves every other control; the arrows move
    // between cells.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // Rows of one height: the view then lays out a hundred thousand of them without asking each.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionsMovable(false);
    table_->horizontalHeader()->setHighlightSections(false);
    keys_->setObjectName(QStringLiteral("RunKeys"));
    keys_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(table_);
    lists->addWidget(groups_);
    layout->addLayout(lists);
    layout->addWidget(keys_);

    const auto key = [this](QKeySequence sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, table_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence::Copy, &TRunList::CopySelected);
    key(QKeySequence::Delete, &TRunList::RemoveSelected);
    key(QKeySequence::Undo, &TRunList::UndoChange);
    key(QKeySequence::Print, [this] { emit PrintRuns(SheetRuns()); });
    key(QKeySequence::Save, [this] { emit SaveSheet(SheetRuns()); });
    // The runs seen stay where they are on screen while others are sorted in among them.
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        top_ = table_->indexAt({0, 0});
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (top_.isValid())
            table_->scrollTo(top_, QAbstractItemView::PositionAtTop);
    });
    // Ctrl+Tab leaves the list as Tab does, as it leaves any control that keeps Tab.
    for (const auto& [sequence, pressed] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), Qt::Key_Tab},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), Qt::Key_Backtab}})
        key(sequence, [this, pressed = pressed] {
            QKeyEvent tab(QEvent::KeyPress, pressed, Qt::NoModifier);
            QApplication::sendEvent(table_, &tab);
        });
    // The header takes no focus: the current column is sorted from the keyboard.
    key(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { SortByCurrent(Qt::AscendingOrder); });
    key(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { SortByCurrent(Qt::DescendingOrder); });
    // The table's menu, by the right button or the menu key.
    giveAssumptions_->setObjectName(QStringLiteral("GiveAssumptions"));
    table_->addAction(giveAssumptions_);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(giveAssumptions_, &QAction::triggered, this, &TRunList::GiveAssumptions);
    // Enter in the list and a double click both activate the row.
    connect(table_, &QTableView::activated, this, &TRunList::Activated);
}

void TRunList::Relabel() {
    const quillmar::TLang& lang = state_.Lang();
    setWindowTitle(Q(lang.RunList[quillmar::TRunListText::Title]));
    keys_->setText(Q(lang.RunList[quillmar::TRunListText::Keys]));
    NameForReader(table_, windowTitle(), keys_->text());
    giveAssumptions_->setText(Q(lang.RunList[quillmar::TRunListText::GiveAssumptions]));
    groups_->Relabel();
    model_->Refresh();
}

void TRunList::FormShow() {
    Relabel();
    table_->resizeColumnsToContents();
    // As wide as every column, within the screen.
    const QMargins margins = layout()->contentsMargins();
    const int wanted = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                       table_->verticalScrollBar()->sizeHint().width() + groups_->width() +
                       layout()->spacing() + margins.left() + margins.right();
    int widest = wanted;
    if (const QScreen* screen = this->screen())
        widest = screen->availableGeometry().width() * 9 / 10;
    resize(std::clamp(wanted, StartSize.width(), std::max(widest, StartSize.width())), height());
    PlaceBesideOwner(this);
}

std::vector<std::size_t> TRunList::SelectedRuns() const {
    std::vector<std::size_t> runs;
    for (const QModelIndex& row : table_->selectionModel()->selectedRows())
        runs.push_back(model_->Run(row.row()));
    std::sort(runs.begin(), runs.end());
    return runs;
}

std::vector<std::size_t> TRunList::SheetRuns() const {
    std::vector<std::size_t> runs = SelectedRuns();
    return runs.empty() ? quillmar::EveryRun(state_.Set) : runs;
}

// The rows as they stand in the list, under its header, as a spreadsheet pastes them: each cell
// quoted as the CSV table quotes it, so that a tab or a line break in a note stays in its cell,
// and the user's texts kept from being taken for formulas.
void TRunList::CopySelected() const {
    QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const auto line = [](auto text) {
        std::string cells;
        for (int column = 0; column < TRunListModel::ColumnCount; ++column) {
            if (column > 0)
                cells += '\t';
            quillmar::AppendCsvField(cells, U8(text(column)), '\t');
        }
        return cells + '\n';
    };
    std::string lines = line([this](int column) {
        return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    });
    for (const QModelIndex& row : rows)
        lines += line([&](int column) {
            const std::string cell = U8(row.siblingAtColumn(column).data().toString());
            return Q(TRunListModel::IsUserText(static_cast<TRunListModel::TColumn>(column))
                         ? quillmar::SpreadsheetText(cell)
                         : cell);
        });
    QApplication::clipboard()->setText(Q(lines));
}

void TRunList::RemoveSelected() {
    const std::size_t selected = SelectedRuns().size();
    if (selected == 0 || !AskRemove(this, state_.Lang(), selected))
        return;
    // The places again, of the same runs: the set may have changed while the question waited.
    state_.Undo.Remove(state_.Set, SelectedRuns());
}

void TRunList::GiveAssumptions() {
    state_.Undo.GiveAssumptions(state_.Set, SelectedRuns(), state_.Run.NextRunAssumptions());
}

void TRunList::UndoChange() {
    UndoSetChange(state_.Undo, state_.Set, state_.Lang(), this);
}

void TRunList::SortByCurrent(Qt::SortOrder order) {
    if (const QModelIndex current = table_->currentIndex(); current.isValid())
        table_->sortByColumn(current.column(), order);
}

void TRunList::Activated(const QModelIndex& index) {
    if (index.isValid())
        emit ShowRun(model_->Run(index.row()));
}
