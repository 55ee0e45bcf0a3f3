// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

void TQtTranslations::Use(const QString& code) {
    QCoreApplication::removeTranslator(&translator_);
    // "qt" is the catalogue that names Qt's modules' own, and loads those too.
    if (translator_.load(QLocale(code), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator_);
}
