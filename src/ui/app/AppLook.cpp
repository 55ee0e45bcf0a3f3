// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace {

QString ChooseFamily() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return QStringLiteral("Tahoma");
    // Narrowest first: the forms' captions were fitted to Tahoma, and at 11 px DejaVu Sans
    // and Verdana run the longest labels into the fields beside them.
    for (const char* family : {"Liberation Sans", "DejaVu Sans", "Verdana"})
        if (QFontDatabase::families().contains(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

void InstallAppLook(QApplication& app) {
    QFont font(ChooseFamily());
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

void ApplyFormBackground(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, FormBackground);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
