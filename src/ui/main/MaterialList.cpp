// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/MaterialList.h"

#include <algorithm>

#include <QAbstractItemView>

#include "app/ControlTips.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "solver/NumberText.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DropDownWidth.h"
#include "widgets/SideTextDelegate.h"

// Puts the materials' velocities into the drop-down list and the box's tooltip. The two share the
// accessible text of each entry: ListVelocities writes it and ShowMaterialTip reads it back for
// the chosen entry. So the list is to be filled before the tooltip is made, and the tooltip made
// again when the choice or the unit changes.
void ListVelocities(TChoiceBox& box, const std::vector<quillmar::TMaterials>& materials,
                    const std::string& unit) {
    auto* delegate = dynamic_cast<TSideTextDelegate*>(box.itemDelegate());
    // Made on the first call and reused by later ones; the box is its parent, since
    // setItemDelegate takes no ownership.
    if (!delegate) {
        delegate = new TSideTextDelegate(&box);
        box.setItemDelegate(delegate);
    }
    const std::string separator = SystemLocaleFormat().decimalSeparator;
    QStringList velocities;
    for (const quillmar::TMaterials& material : materials)
        velocities << Q(quillmar::Fmt(material.Velocity, separator) + ' ' + unit);
    delegate->SetSideTexts(velocities);
    // A screen reader reads each entry with its velocity, which tells the two of one name
    // apart as the list shows them.
    for (int i = 0; i < box.count() && i < velocities.size(); ++i)
        box.SetEntryData(i, box.itemText(i) + QStringLiteral(", ") + velocities[i],
                         Qt::AccessibleTextRole);
    box.view()->viewport()->update();
    FitDropDownWidth(box);
}

void ShowMaterialTip(TChoiceBox& box, const quillmar::TLang& lang) {
    ShowTip(&box, lang.Tips[quillmar::TMainTip::Material], true, lang);
    const int chosen = box.ChosenIndex();
    if (chosen >= 0)
        box.setToolTip(box.itemData(chosen, Qt::AccessibleTextRole).toString() + '\n' +
                       box.toolTip());
}

void FitMaterialBox(TChoiceBox& box) {
    // The larger of the two, so a box already wider than its names need is not shrunk.
    box.setMaximumWidth(std::max(box.width(), box.WholeEntriesWidth()));
}
