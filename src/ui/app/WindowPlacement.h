// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Moves a window so that it stands centred over its owner, kept on the owner's screen.
void CentreOverOwner(QWidget* window);
