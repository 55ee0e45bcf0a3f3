// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

// Controls carry their form names as object names, so that tests and tools find them.
template <typename T> T* Make(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                               const QString& text) {
    auto* button = Make<QPushButton>(parent, name);
    button->setGeometry(geometry);
    button->setText(text);
    return button;
}

// Every edit box of the program aligns its text to the right, as numbers read best.
inline QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}
