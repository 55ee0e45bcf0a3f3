// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/RunGroupList.h"

#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/QtText.h"
#include "widgets/Accessible.h"

namespace {

// Lists the set's groups that have runs, each with its count and a check box for whether it is
// shown. The set holds the state: Fill rebuilds the rows from it and Toggled writes a tick back.
// The constructor adds no rows; they come with Relabel or a change of the set.
constexpr int ListWidth = 200;

} // namespace

TRunGroupList::TRunGroupList(TAppState& state, QWidget* parent)
    : QWidget(parent), state_(state), caption_(new QLabel(this)), list_(new QListWidget(this)) {
    list_->setObjectName(QStringLiteral("RunGroups"));
    caption_->setBuddy(list_);
    setFixedWidth(ListWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemChanged, this, &TRunGroupList::Toggled);
    // A note, the assumptions or a save leave the groups and their counts as they were.
    connect(&state_.SetChanges, &TSetChanges::changed, this,
            [this](const quillmar::TSetChange& change) {
                if (change.kind == quillmar::TSetChange::TKind::Runs)
                    Fill();
            });
    connect(&state_.SetChanges, &TSetChanges::shownChanged, this, &TRunGroupList::Fill);
}

void TRunGroupList::Relabel() {
    caption_->setText(Q(state_.Lang().RunList[quillmar::TRunListText::ShownGroups]));
    NameForReader(list_, caption_->text(),
                  Q(state_.Lang().Access[quillmar::TAccessText::GroupsKeys]));
    // The group names depend on the language too, so the rows are made again.
    Fill();
}

void TRunGroupList::Fill() {
    const quillmar::TResultSet& set = state_.Set;
    // One counter per group: runs in groups 0, 2 and 2 of three give 1, 0, 2. A run whose group is
    // out of range is not counted.
    std::vector<std::size_t> runs(set.Groups().size());
    for (const quillmar::TTakes& take : set.Takes())
        if (take.Group < runs.size())
            ++runs[take.Group];
    // The items are in the list while they are set up, so each setting would emit itemChanged.
    // Toggled would then run before the group's index is stored, read 0 and change the first
    // group.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (std::size_t group = 0; group < runs.size(); ++group) {
        if (runs[group] == 0)
            continue;
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 (%2)")
                                    .arg(Q(quillmar::GroupName(set.Groups()[group], state_.Lang())))
                                    .arg(static_cast<qulonglong>(runs[group])),
                                list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(set.GroupShown(group) ? Qt::Checked : Qt::Unchecked);
        // Groups without runs get no row, so a row's number may not be its group's: with the
        // counts 1, 0, 2 the second row is group 2.
        item->setData(Qt::UserRole, static_cast<qulonglong>(group));
    }
}

void TRunGroupList::Toggled(QListWidgetItem* item) {
    state_.Set.SetGroupShown(static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()),
                             item->checkState() == Qt::Checked);
}
