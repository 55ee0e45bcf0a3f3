// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Accessible.h"

#include <set>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "widgets/ComboAccessible.h"
#include "widgets/TabControlAccessible.h"

namespace {

// Supplies accessible interfaces for tab controls and combo boxes, and sets the names a screen
// reader speaks. Qt offers a factory an object's class name and then those of its bases, so a
// class derived from QComboBox is served too; null leaves the object to others.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TTabControl"))
        return TabControlAccessible(widget);
    if (className == QLatin1String("QComboBox"))
        return ComboAccessible(widget);
    return nullptr;
}

} // namespace

void InstallAccessible() {
    InstallAccessibleFactory(Factory);
}

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
}

void NameForReader(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    // An empty description leaves one set earlier in place.
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        // Only an editable box has an edit line.
        if (box->lineEdit())
            box->lineEdit()->setAccessibleName(name);
        box->view()->setAccessibleName(name);
    }
}
