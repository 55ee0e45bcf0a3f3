#include "AppLook.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace {

// Where Debian's fonts-wine puts its Tahoma, which fontconfig does not index.
const char* const TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf"};

QString ChooseFamily() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return QStringLiteral("Tahoma");
    for (const char* file : TahomaFiles)
        if (QFile::exists(QString::fromLatin1(file)) &&
            QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0)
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
