// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSizes.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

// Stores window sizes in the settings under a key made from the object name, so each window needs
// a distinct, unchanging one. KeepSize writes what KeptSize measures, and RestoreSize reads it
// back; a missing entry converts to an invalid QSize and changes nothing.
QString KeyOf(const QWidget* window) {
    return window->objectName() + QStringLiteral("/size");
}

} // namespace

void RestoreSize(QWidget* window, const QSettings& settings) {
    RestoreSize(window, settings.value(KeyOf(window)).toSize());
}

void RestoreSize(QWidget* window, QSize size) {
    if (!size.isValid())
        return;
    if (const QScreen* screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    // After the screen's limit, so the minimum wins where the two conflict.
    size = size.expandedTo(window->minimumSize());
    const QPoint centre = window->geometry().center();
    QRect place(QPoint(), size);
    place.moveCenter(centre);
    window->setGeometry(place);
}

QSize KeptSize(const QWidget* window) {
    const bool enlarged = window->isMaximized() || window->isFullScreen();
    return enlarged ? window->normalGeometry().size() : window->size();
}

void KeepSize(const QWidget* window, QSettings& settings) {
    settings.setValue(KeyOf(window), KeptSize(window));
}
