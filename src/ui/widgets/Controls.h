// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "widgets/Accessible.h"

// Controls carry their form names as object names, so that tests and tools find them; a screen
// reader sees each as InstallAccessible() says.
template <typename T> T* Make(QWidget* parent, const char* name) {
    InstallAccessible();
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Return presses a focused button as Space does, in every window as in a dialog.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                               const QString& text) {
    auto* button = Make<QPushButton>(parent, name);
    button->setGeometry(geometry);
    button->setText(text);
    button->setAutoDefault(true);
    return button;
}

// Every edit box of the program aligns its text to the right, as numbers read best.
inline QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}
