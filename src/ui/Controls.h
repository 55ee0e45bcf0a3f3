#pragma once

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
