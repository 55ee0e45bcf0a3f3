// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as poppler's pdftotext reads it, a form feed after each page.
inline QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral(QUILLMAR_PDFTOTEXT),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
