#pragma once

#include <string>

#include <QString>

// The core speaks UTF-8 std::string, the windows QString.
inline QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string U8(const QString& text) {
    return text.toUtf8().toStdString();
}
