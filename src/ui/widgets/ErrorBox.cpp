// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ErrorBox.h"

#include <QDir>
#include <QMessageBox>

// Reports errors in a modal box, holding the caller until it is closed.
void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillmar"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowWriteError(QWidget* parent, const QString& path, const QString& systemText) {
    // One arg call fills both places, so a %2 within the path stays as it is.
    ShowErrorBox(parent, QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), systemText));
}
