// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program open at once over one run added to the set, in the language
// chosen, for the tests that go through them all as a screen reader or a keyboard would.
#pragma once

#include <QAccessible>

#include "main/MainWindowFixture.h"
#include "runs/RunList.h"
#include "series/SeriesDialog.h"

class TEveryWindowFixture : public TMainWindowFixture {
protected:
    TForm2* graph = nullptr;
    TForm3* scheme = nullptr;

    void ChooseLanguage(int lang) {
        PickWithKeys(Combo("ComboBox2"), lang);
        QCOMPARE(state->LangIndex, lang);
    }

    // The main window, the graph, the scheme with its check, the series dialog and the list
    // of runs, each shown in the language current.
    QList<QWidget*> OpenEveryWindow() {
        graph = new TForm2(*state, chooser, form.get());
        scheme = new TForm3(*state, form.get());
        form->Attach(graph, scheme);
        FillWorkpiece();
        if (Solve().size() != 0)
            qFatal("the run failed");
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        for (const char* button : {"Button3", "Button6", "Button7"})
            QTest::mouseClick(Button(button), Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        auto* series = form->findChild<TSeriesDialog*>();
        auto* runs = form->findChild<TRunList*>();
        if (!series || !runs)
            qFatal("the series dialog or the run list did not open");
        return {form.get(), graph, scheme, series, runs};
    }

    // The controls of a window a user reaches with Tab: its own, not the inner parts of a
    // combo box, a tab bar's buttons or a scroll area's.
    static QList<QWidget*> FocusableControls(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QWidget* parent = w->parentWidget();
            const bool inner =
                qobject_cast<QComboBox*>(parent) ||
                (qobject_cast<QTabBar*>(parent) && qobject_cast<QAbstractButton*>(w)) ||
                qobject_cast<QAbstractScrollArea*>(parent) ||
                (parent && qobject_cast<QAbstractScrollArea*>(parent->parentWidget()));
            // A control that hands its focus to another is that one.
            if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !inner &&
                !w->focusProxy())
                controls << w;
        }
        return controls;
    }

    static QString NameOf(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
};
