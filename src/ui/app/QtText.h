// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include <QFile>
#include <QString>

// The core speaks UTF-8 std::string, the windows QString.
inline QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string U8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A file name from a dialog as the core's file writers take it.
inline std::filesystem::path FsPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
