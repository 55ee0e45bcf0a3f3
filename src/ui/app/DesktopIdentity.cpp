// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopIdentity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include "ProjectInfo.h"

QIcon AppIcon() {
    Q_INIT_RESOURCE(icon);
    // The rendered sizes rather than the SVG itself, which would need Qt's SVG module at run
    // time.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

void InstallDesktopIdentity(QApplication& app) {
    QApplication::setApplicationVersion(QString::fromLatin1(quillmar::Version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quillmar::AppId));
    app.setWindowIcon(AppIcon());
}
