// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/MaterialList.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "solver/NumberText.h"
#include "widgets/DropDownWidth.h"
#include "widgets/SideTextDelegate.h"

// Formats one velocity text per material, in the order of the materials given, and hands the list
// to a delegate that the first call puts on the box and later calls reuse.
void ListVelocities(QComboBox& box, const std::vector<quillmar::TMaterials>& materials,
                    const std::string& unit) {
    auto* delegate = dynamic_cast<TSideTextDelegate*>(box.itemDelegate());
    if (!delegate) {
        delegate = new TSideTextDelegate(&box);
        box.setItemDelegate(delegate);
    }
    const std::string separator = SystemLocaleFormat().decimalSeparator;
    QStringList velocities;
    for (const quillmar::TMaterials& material : materials)
        velocities << Q(quillmar::Fmt(material.Velocity, separator) + ' ' + unit);
    delegate->SetSideTexts(std::move(velocities));
    // The new texts go to the delegate and not into the box's model, so the list's view is asked
    // for a repaint here.
    box.view()->viewport()->update();
    FitDropDownWidth(box);
}
