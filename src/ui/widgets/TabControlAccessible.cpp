// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabControlAccessible.h"

#include <map>

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>

namespace {

// Presents a tab bar to assistive tools as a list whose children are its tabs, then the page
// widgets inside it. TabControlAccessible makes the list's interface; its child() creates a tab's
// interface on first request, registers it with QAccessible and keeps the id in tabs_, so that
// later calls and indexOfChild() meet the same object. Pages are reached through the interfaces Qt
// gives their widgets. Numbering follows the current tab count: with 3 tabs, children 0 to 2 are
// tabs and child 4 is the second page.
QWidgetList Pages(const QTabBar* bar) {
    QWidgetList pages;
    // The bar's own scroll and close buttons are no pages.
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QAbstractButton*>(child) && !child->isWindow())
            pages << child;
    return pages;
}

// One tab of the strip: it has no object of its own.
class TTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TTabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // The interface can outlive its tab and the bar: the QPointer turns null with the bar, and
    // index 3 stops being valid once 3 tabs are left.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return bar_->tabText(index_);
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = bar_->tabRect(index_);
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = bar_->currentIndex() == index_;
        // Keyboard focus belongs to the bar as a whole, so its current tab reports it.
        state.focused = state.selected && bar_->hasFocus();
        state.disabled = !bar_->isTabEnabled(index_);
        state.invisible = !bar_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast yields the address of the action base, which differs from that of the first
        // base; through void* nothing would adjust it later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Index() const { return index_; }

private:
    QPointer<QTabBar> bar_;
    // A position, not a tab: after tabs are moved or removed, the same interface describes
    // whichever tab now stands there.
    int index_;
};

class TTabControlAccessible : public QAccessibleWidget {
public:
    explicit TTabControlAccessible(QWidget* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Tab interfaces have no QObject whose destruction would remove them from QAccessible, so they
    // are deleted by id here.
    ~TTabControlAccessible() override {
        for (const auto& [index, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Bar()->count() + int(Pages(Bar()).size()); }

    QAccessibleInterface* child(int index) const override {
        const int tabs = Bar()->count();
        if (index < 0)
            return nullptr;
        if (index >= tabs) {
            const QWidgetList pages = Pages(Bar());
            return index - tabs < pages.size()
                       ? QAccessible::queryAccessibleInterface(pages[index - tabs])
                       : nullptr;
        }
        if (const auto found = tabs_.find(index); found != tabs_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* tab = new TTabAccessible(Bar(), index);
        tabs_[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        // A tab has no object to compare, so it is found by its registered interface; one that
        // child() did not make gives -1.
        if (child->role() == QAccessible::PageTab && child->parent() &&
            child->parent()->object() == Bar()) {
            for (const auto& [index, id] : tabs_)
                if (QAccessible::accessibleInterface(id) == child)
                    return index;
            return -1;
        }
        // An interface whose object is no widget casts to null, which is not among the pages, and
        // gives -1.
        const int page = int(Pages(Bar()).indexOf(qobject_cast<QWidget*>(child->object())));
        return page < 0 ? -1 : Bar()->count() + page;
    }

    QAccessibleInterface* focusChild() const override {
        if (Bar()->hasFocus() && Bar()->currentIndex() >= 0)
            return child(Bar()->currentIndex());
        return QAccessibleWidget::focusChild();
    }

private:
    // The cast is unchecked: the widget passed to TabControlAccessible has to be a QTabBar.
    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

    // Tab index to registered id; mutable because child() is const yet fills it on demand.
    mutable std::map<int, QAccessible::Id> tabs_;
};

} // namespace

QAccessibleInterface* TabControlAccessible(QWidget* bar) {
    return new TTabControlAccessible(bar);
}
