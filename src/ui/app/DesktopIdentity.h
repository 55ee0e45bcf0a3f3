// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QIcon;

// Names the program to the desktop: its version, the desktop entry it is started from (which
// Wayland compositors take the icon and name from) and the icon every window shows.
void InstallDesktopIdentity(QApplication& app);

// The application icon, in every size drawn for it.
QIcon AppIcon();
