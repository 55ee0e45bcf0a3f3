// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ComboAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Its children as Qt's own: the drop-down list, then the edit line of an editable box.
class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // Has to agree with child() and indexOfChild(): index 0 is the list, and index 1 exists only
    // while the box has an edit line.
    int childCount() const override { return Box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->lineEdit())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        // Compares the objects behind the interfaces, not the interface pointers.
        if (child->object() == Box()->view())
            return 0;
        return Box()->lineEdit() && child->object() == Box()->lineEdit() ? 1 : -1;
    }
    QString text(QAccessible::Text t) const override {
        const QString value =
            Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
        if (t == QAccessible::Value)
            return value;
        const QString text = QAccessibleWidget::text(t);
        // A box nobody named falls back to what it holds: with "Steel" in it, both name and value
        // read "Steel", while one named "Material" gives "Steel" as its value alone.
        return t == QAccessible::Name && text.isEmpty() ? value : text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.editable = Box()->isEditable();
        // Read from the list at each query, so it holds however the list was opened or closed.
        state.expanded = Box()->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        // Both actions toggle the list, as a press on the box would; other names are ignored.
        if (name == showMenuAction() || name == pressAction()) {
            if (Box()->view()->isVisible())
                Box()->hidePopup();
            else
                Box()->showPopup();
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

} // namespace

QAccessibleInterface* ComboAccessible(QWidget* box) {
    // Handed out through the factory, the interface passes to Qt's accessibility cache, which
    // deletes it.
    return new TComboAccessible(box);
}
