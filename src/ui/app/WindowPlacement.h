// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Places a window, at its size now, centred on the primary screen's free area.
void CentreOnScreen(QWidget* window);

// Shows a window beside the one at work, without waiting for it; none: nothing.
void Reveal(QWidget* window);

// Moves a window so that it stands centred over its owner, kept on the owner's screen.
void CentreOverOwner(QWidget* window);
