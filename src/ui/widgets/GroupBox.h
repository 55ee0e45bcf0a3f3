// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

// A group box of the classic look: its caption sits on the frame's top line, which breaks
// around it, so that the frame starts half a line below the box's top. The styles of Qt draw
// the caption above the frame instead, cramping the controls placed inside.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
