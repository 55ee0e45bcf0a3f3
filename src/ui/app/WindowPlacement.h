// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Places a window, at its size now, centred on the primary screen's free area.
void CentreOnScreen(QWidget* window);

// Shows a window beside the one at work, without waiting for it; none: nothing.
void Reveal(QWidget* window);

// Moves a window so that it stands centred over its owner, kept on the owner's screen.
void CentreOverOwner(QWidget* window);

// Moves a window beside its owner, top to top, so that it covers neither the owner's fields
// nor another of its windows on screen: to its right, else to its left, below or above; where
// only the owner is kept clear, the first of those that does; where the screen has no room on
// any side, centred over the owner.
void PlaceBesideOwner(QWidget* window);
