// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/PictureSuffix.h"

#include <utility>

#include <QFileInfo>

// Looks the path's last suffix up in a small table, ignoring case, and falls back to the chosen
// format when nothing matches: "a.b.PNG" gives Png, while "a" or "a.txt" gives chosen.
TPictureFormat PictureFormatFor(const QString& path, TPictureFormat chosen) {
    static const std::pair<const char*, TPictureFormat> Known[] = {
        {"jpg", TPictureFormat::Jpeg}, {"jpeg", TPictureFormat::Jpeg}, {"bmp", TPictureFormat::Bmp},
        {"png", TPictureFormat::Png},  {"svg", TPictureFormat::Svg},
    };
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& [name, format] : Known)
        if (suffix.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return format;
    return chosen;
}
