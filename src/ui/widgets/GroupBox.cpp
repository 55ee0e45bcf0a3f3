// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GroupBox.h"

#include <QPainter>

namespace {

constexpr int CaptionIndent = 8;  // from the box's left edge to the caption's gap
constexpr int CaptionPadding = 2; // between the frame line's ends and the caption

} // namespace

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int line = metrics.height() / 2;
    // An etched frame: a shadow line with a light one beside it.
    const QRect frame = rect().adjusted(0, line, -2, -2);
    painter.setPen(palette().color(QPalette::Window).darker(150));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    if (title().isEmpty())
        return;
    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding,
                        metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}
